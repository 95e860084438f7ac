// make_terrain RECIPE OUTPUT: writes the meshes OUTPUT.glb, and OUTPUT.json, the prefab that a scene places.

#include <fmt/core.h>

#include "Meshing.h"
#include "engine/platform/Files.h"
#include "engine/types/Json.h"

using namespace engine;

namespace terrain {
namespace {

using Members = std::initializer_list<std::pair<std::string_view, Json>>;

// Sets the members in the order listed. The elements of an initializer list are constant, so the
// values are copied into the object.
Json ObjectOf(Members members) {
    Json object = Json::Object();
    for (const auto& [name, value] : members) object.Set(name, value);
    return object;
}

Json Triple(Vector3 v) { return Json::Array({v.x, v.y, v.z}); }

// Picks the components by the names that the mesher gives its nodes, so a name changed there must
// change here too. Ground and walls get a collider and no renderer; other nodes are drawn and have
// no collider.
Json DescribeNode(const std::string& name, const std::string& modelPath) {
    const Json mesh = ObjectOf({{"mesh", modelPath + "#" + name}});
    if (name == "Ground") return ObjectOf({{"name", name}, {"layer", "Ground"}, {"TerrainCollider", mesh}});
    if (name == "Walls") return ObjectOf({{"name", name}, {"layer", "Wall Colliders"}, {"MeshCollider", mesh}});
    // A copy, because the mesh reference itself is constant.
    Json renderer = mesh;
    renderer.Set("shadowCasting", "Off");
    return ObjectOf({{"name", name}, {"MeshRenderer", renderer}});
}

Json DescribeWater(const Landscape& landscape) {
    constexpr float Span = 2400;
    const Recipe& recipe = landscape.recipe;
    return ObjectOf(
        {{"name", "Water"},
         {"position", Triple(FromXZ(landscape.Extent().Center(), recipe.waterLevel))},
         {"scale", Triple({Span, 1, Span})},
         {"MeshRenderer", ObjectOf({{"mesh", "meshes/plane"}, {"material", recipe.water}, {"shadowCasting", "Off"}})}});
}

Json DescribeProps(const Scatter& kind, const std::vector<Prop>& props) {
    Json copies = Json::Array();
    for (const Prop& prop : props) {
        // Compares addresses, so `kind` must be the very element of the recipe's map that the
        // scattering saw. An equal copy would match no prop.
        if (prop.kind != &kind) continue;
        copies.Append(ObjectOf({{"position", Triple(prop.position)}, {"rotation", prop.yaw}, {"scale", prop.scale}}));
    }
    return ObjectOf({{"prefab", kind.prefab}, {"copies", copies}});
}

// The recipe, the landscape and the props each refer back to the one before, so all three stay
// alive here until the files are written.
void Make(const std::string& recipePath, const std::string& output) {
    const Recipe recipe = Recipe::Load(recipePath);
    const Landscape landscape(recipe);
    const std::vector<Prop> props = ScatterProps(landscape);
    const modelling::Model model = BuildModel(landscape, props);
    WriteGlb(model, output + ".glb");

    // Keeps the last part of the output path with its slash: "build/cove" becomes
    // "terrain/cove.glb".
    const std::string modelPath = "terrain" + output.substr(output.rfind('/')) + ".glb";
    Json children = Json::Array({DescribeWater(landscape)});
    for (const modelling::Node& node : model.nodes) children.Append(DescribeNode(node.name, modelPath));
    // A kind that found no place still gets its child, with an empty list of copies.
    for (const auto& [name, kind] : recipe.scatter) {
        children.Append(ObjectOf({{"name", name}, {"children", Json::Array({DescribeProps(kind, props)})}}));
    }
    const Json prefab = ObjectOf({{"name", "Terrain"}, {"static", true}, {"children", children}});
    // Written last, so a fault thrown in an earlier step leaves the existing prefab as it was.
    if (!Files::Replace(output + ".json", prefab.Dump())) throw Error(output + ".json cannot be written");
}

}  // namespace
}  // namespace terrain

// Returns 0 on success, 1 when making the terrain throws, and 2 for a wrong number of arguments,
// so a build script can tell them apart.
int main(int count, char** arguments) {
    if (count != 3) {
        fmt::print(stderr, "usage: make_terrain RECIPE OUTPUT\n");
        return 2;
    }
    try {
        terrain::Make(arguments[1], arguments[2]);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}: {}\n", arguments[1], error.what());
        return 1;
    }
}
