#include <set>

#include "engine/assets/Asset.h"
#include "engine/assets/Scenes.h"
#include "engine/locale/Localization.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/scripting/StateAction.h"
#include "engine/types/Data.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/Trophies.h"
#include "harness/Capture.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

/// The types that are in use in the scenes it has been shown: of components, and of whatever their fields own.
class Census {
public:
    void CountRunningScene() {
        for (const Ref<Transform>& object : SceneObject::FindComponents<Transform>(true)) {
            for (Component* component : object->Owner().Components()) Count(component->GetType(), component);
        }
    }

    bool Saw(const Type& type) const { return seen.contains(&type); }

private:
    void Count(const Type& type, void* value) {
        if (type.GetTraits().visit) {
            type.ForEachElement(
                value, [&](std::string_view, void* item) { Count(type.Element()->DynamicTypeOf(item), item); });
        }
        for (const Type* part = &type; part; part = part->Base()) {
            seen.insert(part);
            for (const FieldInfo& field : part->Fields()) Count(*field.type, field.Address(value));
        }
    }

    std::set<const Type*> seen;
};

using Content = GameTest;

struct EveryScene : GameTest, testing::WithParamInterface<int> {};

}  // namespace

TEST_F(Content, EveryComponentAndActionIsPlacedSomewhere) {
    Census census;
    const auto look = [&] {
        census.CountRunningScene();
        RunFrames(3);
        census.CountRunningScene();
    };
    for (int index = 0; index < Scenes::Count(); ++index) LoadScene(index), look();
    for (const std::string& bench : Files::ListData("workbench")) LoadSceneFile(bench), look();

    for (const TypeRegistry::Module* module : TypeRegistry::Modules()) {
        if (module->name == "Engine") continue;
        for (const Type* type : module->types) {
            const bool placeable = type->IsA(TypeOf<Component>()) || type->IsA(TypeOf<StateAction>());
            EXPECT_TRUE(!placeable || census.Saw(*type)) << type->Name() << " is placed nowhere";
        }
    }
}

TEST_F(Content, TheAllLightsTrophyCountsEveryLamp) {
    int lamps = 0;
    for (int index = 0; index < Scenes::Count(); ++index) {
        LoadScene(index);
        const bool hasLamp = static_cast<bool>(SceneObject::Find("Lamp/Post"));
        EXPECT_EQ(hasLamp, index >= 2 && index <= 34) << Scenes::ActiveName();
        lamps += hasLamp;
    }
    EXPECT_EQ(Assets::Load<Trophies::TrophyAsset>("trophies/all_lights").ProgressMax(), lamps);
}

TEST_F(Content, WhatMarksAPlaceOnTheGroundLiesOnIt) {
    constexpr float Tolerance = 0.6f;
    for (int index = 0; index < Scenes::Count(); ++index) {
        LoadScene(index);
        RunFrames(1);
        for (const Ref<Transform>& transform : SceneObject::FindComponents<Transform>(true)) {
            const std::string path = transform->Owner().Path();
            if (!path.ends_with("Drop/Mark") && !path.ends_with("Opened/Threshold") && !path.ends_with("/Reach"))
                continue;
            const Vector3 mark = transform->Position();
            const auto ground = Physics::Raycast(mark + Vector3{0, 30, 0}, Vector3::Down, 60,
                                                 LayerMask::Named({"Ground"}), Physics::Triggers::Ignore);
            ASSERT_TRUE(ground) << path << " in " << Scenes::ActiveName() << " has no ground under it";
            EXPECT_NEAR(mark.y, ground->point.y, Tolerance) << path << " in " << Scenes::ActiveName();
        }
    }
}

/// A hint's band holds two lines of its text. A longer one would be shrunk to fit, and be hard to read.
TEST_F(Content, EveryHintFitsItsBandInEveryLanguage) {
    LoadSceneText(R"([{ "prefab": "hint" }])");
    RunFrames(1);
    TextLabel& label = Find<TextLabel>("Hint Text");
    const Vector2 room = label.GetComponent<RectTransform>()->sizeDelta;
    for (const std::string& path : Files::ListData("locales/tables")) {
        const Document table(path, Files::ReadData(path));
        for (const Data& entry : table.Top().Members()) {
            if (!entry.Key().starts_with("hint.") && !entry.Key().starts_with("story.")) continue;
            for (const Locale& locale : Localization::AvailableLocales()) {
                label.text = entry[locale.code].Text();
                const Vector2 size = label.PreferredSize();
                EXPECT_TRUE(size.x <= room.x && size.y <= room.y)
                    << entry.Key() << " in " << locale.code << " takes " << size.x << " by " << size.y;
            }
        }
    }
}

/// Set SCENE_PICTURES to a folder to keep the pictures.
TEST_P(EveryScene, DrawsAFrameThatIsNeitherBlackNorBurntOut) {
    LoadScene(GetParam());
    RunSeconds(2.5f);
    const Picture picture = Capture(*this);
    if (const char* folder = std::getenv("SCENE_PICTURES"))
        picture.Save(fmt::format("{}/{}.png", folder, Scenes::ActiveName()));

    const Color mean = picture.Mean({0, 0, 1280, 720});
    EXPECT_GT(mean.r + mean.g + mean.b, 0.25f);
    EXPECT_LT(mean.r + mean.g + mean.b, 1.8f);
}

INSTANTIATE_TEST_SUITE_P(Content, EveryScene, testing::Range(0, 40));
