/*
 * Builds a recipe from two documents, the level's own and the style it names, with the level's
 * fields read last so that they win. The `Describe` functions tie the names used in the files to
 * members and set lower limits, which the terrain code relies on.
 */
#include "Recipe.h"

#include "engine/platform/Files.h"
#include "engine/types/Data.h"

using namespace engine;

namespace terrain {
namespace {

Document ReadDocument(const std::string& path) {
    const auto text = Files::Read(path);
    if (!text) throw DataError(path + " cannot be read");
    return {path, *text};
}

}  // namespace

void Area::Describe(TypeBuilder<Area>& type) {
    type.Field("at", &Area::at);
    type.Field("radius", &Area::radius).AtLeast(0);
    type.Field("height", &Area::height);
    type.Field("size", &Area::size);
    type.Field("paved", &Area::paved);
}

void Path::Describe(TypeBuilder<Path>& type) {
    type.Field("through", &Path::through);
    // Half the width is taken off the distance to the middle line, so even the narrowest path is 5
    // deep there.
    type.Field("width", &Path::width).AtLeast(10);
}

void Scatter::Describe(TypeBuilder<Scatter>& type) {
    type.Field("prefab", &Scatter::prefab);
    // Zero turns the kind off.
    type.Field("every", &Scatter::every).AtLeast(0);
    // Nothing is placed if the first number exceeds the second.
    type.Field("band", &Scatter::band);
    type.Field("scale", &Scatter::scale);
    type.Field("tall", &Scatter::tall);
    type.Field("onWater", &Scatter::onWater);
    type.Field("glow", &Scatter::glow);
}

void Palette::Describe(TypeBuilder<Palette>& type) {
    type.Field("ground", &Palette::ground);
    type.Field("patch", &Palette::patch);
    type.Field("trail", &Palette::trail);
    type.Field("paving", &Palette::paving);
    type.Field("verge", &Palette::verge);
    type.Field("rock", &Palette::rock);
    type.Field("shore", &Palette::shore);
    type.Field("hills", &Palette::hills);
    type.Field("grass", &Palette::grass);
}

void Recipe::Describe(TypeBuilder<Recipe>& type) {
    type.Field("seed", &Recipe::seed);
    type.Field("areas", &Recipe::areas);
    type.Field("paths", &Recipe::paths);
    type.Field("colors", &Recipe::colors);
    type.Field("water", &Recipe::water);
    type.Field("waterLevel", &Recipe::waterLevel);
    type.Field("verge", &Recipe::verge).AtLeast(1);
    // The bank is the width of a ramp, which must not be zero.
    type.Field("bank", &Recipe::bank).AtLeast(1);
    type.Field("hills", &Recipe::hills).AtLeast(0);
    type.Field("grassEvery", &Recipe::grassEvery).AtLeast(0);
    type.Field("scatter", &Recipe::scatter);
}

Recipe Recipe::Load(const std::string& path) {
    const Document own = ReadDocument(path);
    // "levels/cove.json" gives "levels/". Without a slash, `rfind` yields the largest value,
    // adding 1 wraps it to zero, and the folder is empty.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const Document style = ReadDocument(folder + "styles/" + own.Top()["style"].Text() + ".json");

    Recipe recipe;
    style.Top().Read(recipe);
    own.Top().ReadFields(recipe, {"style"});
    // Checked after both reads, since either document may supply the areas. Without one, the floor
    // height would be zero divided by zero.
    if (recipe.areas.empty()) own.Top().Fail("there must be at least one area");
    return recipe;
}

}  // namespace terrain
