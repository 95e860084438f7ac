// A broken scene may log any number of errors, but must never crash or hang the game.

#include "engine/assets/Scenes.h"
#include "engine/types/TypeRegistry.h"
#include "harness/Capture.h"
#include "support/Fixtures.h"
#include "support/RandomPlayer.h"

using namespace engine;

namespace {

class BrokenScenes : public GameTest {
protected:
    BrokenScenes() { ResizeWindow(64, 36); }

    // A test that logs no error at all fails, since it cannot have broken what it set out to
    // break.
    void TearDown() override { EXPECT_FALSE(TakeErrors().empty()) << "nothing was broken"; }
};

/// The JSON of a component as it comes, and with each of its numbers at zero and below.
std::vector<std::string> BareSettingsOf(const Type& component) {
    std::vector<std::string> settings{"{}"};
    // Inherited fields can be set as well, so the walk goes on through the base types.
    for (const Type* type = &component; type; type = type->Base()) {
        for (const FieldInfo& field : type->Fields()) {
            const bool isNumber = field.type->Kind() == TypeKind::Integer || field.type->Kind() == TypeKind::Real;
            if (!isNumber || !field.serialized) continue;
            // Only one field is set at a time: a number called "reach" gives {"reach": 0} and
            // {"reach": -1}, and the rest stays as it comes.
            for (const int number : {0, -1}) settings.push_back(fmt::format(R"({{"{}": {}}})", field.name, number));
        }
    }
    return settings;
}

TEST_F(BrokenScenes, EveryComponentMayStandAloneWithNothingSet) {
    RunFrames(1);
    for (const TypeRegistry::Module* module : TypeRegistry::Modules()) {
        for (const Type* type : module->types) {
            if (!type->IsA(TypeOf<Component>())) continue;
            for (const std::string& settings : BareSettingsOf(*type)) {
                const std::string object = fmt::format(R"({{"{}": {}}})", type->Name(), settings);
                // Refusing to load the scene is a valid outcome, and then there is nothing to run.
                if (!Scenes::LoadText(
                        fmt::format(R"({{"objects": [{{"Camera": {{}}, "tag": "MainCamera"}}, {}]}})", object), object))
                    continue;
                RunFrames(2);
                // Drawing happens once for each type, with the bare component; the variants with
                // numbers only run.
                if (settings == "{}") DrawFrame();
            }
        }
    }
}

TEST_F(BrokenScenes, AnythingMayBeDestroyedOrSwitchedOffInPlay) {
    const int seed = RandomPlayer::SeedFromEnvironment();
    // The player and the choice of victims start from the same seed, so that one number repeats
    // the whole run.
    RandomPlayer player(*this, seed);
    Random random(seed);
    for (int scene = 0; scene < Scenes::Count(); ++scene) {
        LoadScene(scene);
        for (int frame = 1; frame <= 40; ++frame) {
            // Frames 20 and 40 of each scene are drawn.
            drawing = frame % 20 == 0 ? Engine::Drawing::On : Engine::Drawing::Off;
            player.PlayFrame();

            std::vector<Ref<Component>> components;
            // The victims are gathered first and destroyed after the walk, so the tree does not
            // change under it. A transform is not picked itself and goes only with its object.
            ForEachTransform([&](const Transform& transform) {
                for (Component* component : transform.Owner().Components()) {
                    if (component != &transform) components.push_back(component);
                }
            });
            // With nothing left there is no index to draw below, and the next scene takes over.
            if (components.empty()) break;
            Component& victim = *components[random.RangeInt(0, CountOf(components))];
            // Of 100 frames, about 60 destroy a component. Half of the other 40 destroy a whole
            // object, and the last 20 switch one off, or on again if it was off.
            if (player.Chance(0.6f)) Destroy(victim);
            else if (player.Chance(0.5f)) Destroy(victim.Owner());
            else victim.Owner().SetActive(!victim.Owner().IsActiveSelf());
        }
    }
}

}  // namespace
