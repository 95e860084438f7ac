/*
 * Loads small scenes from JSON text and checks the objects, prefab instances, assets and bound
 * events that come out, then turns a plain struct into JSON and back. The fixture's constructor
 * registers Dial and Setting before each test, so scene texts can name them and the fields they
 * describe. Tests that expect success load with LoadSceneText and look components up by object
 * name. Broken scenes go through Scenes::LoadText, which returns false and logs an error that the
 * test takes back out.
 */
#include "engine/assets/Prefab.h"
#include "engine/assets/Scenes.h"
#include "engine/math/Curve.h"
#include "engine/scene/Binding.h"
#include "engine/types/Serializer.h"
#include "engine/types/TypeRegistry.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

struct Setting : Asset {
    float amount = 0;
    std::string label;

    static void Describe(TypeBuilder<Setting>& type) {
        type.Field("amount", &Setting::amount);
        type.Field("label", &Setting::label);
    }
};

enum class Mode { Slow, Fast };

void Describe(TypeBuilder<Mode>& type) { type.Values({{"Slow", Mode::Slow}, {"Fast", Mode::Fast}}); }

struct Dial : Component {
    int level = 0;
    Mode mode = Mode::Fast;
    Ref<Transform> needle;
    Ref<Setting> setting;
    Curve response;
    BoundEvent onTurn;

    static void Describe(TypeBuilder<Dial>& type) {
        // The range is enforced when a scene is read: 11 and -1 are both refused below.
        type.Field("level", &Dial::level).Range(0, 10);
        type.Field("mode", &Dial::mode);
        type.Field("needle", &Dial::needle);
        type.Field("setting", &Dial::setting);
        type.Field("response", &Dial::response);
        type.Field("onTurn", &Dial::onTurn);
        type.Method("Raise", &Dial::Raise);
    }

    // Adds to the field directly, so the range on level does not hold here and events can take it
    // past 10.
    void Raise(int steps) { level += steps; }
};

struct Stored {
    std::vector<std::string> names;
    Vector3 place;
    Mode mode = Mode::Slow;
    // Left out of Describe, so it never reaches the JSON and has to be worked out again after
    // reading.
    int count = 0;

    static void Describe(TypeBuilder<Stored>& type) {
        type.Field("names", &Stored::names);
        type.Field("place", &Stored::place);
        type.Field("mode", &Stored::mode);
    }

    // Runs before names is written, which is why "last" turns up in the JSON.
    void OnBeforeWrite() { names.push_back("last"); }
    void OnAfterRead() { count = CountOf(names); }
};

struct Loading : EngineTest {
    Loading() { TypeRegistry("Tests").Add<Dial, Setting>(); }
};

}  // namespace

TEST_F(Loading, AnInstanceIsReadOverItsPrefabAndRefersToItsOwnParts) {
    LoadSceneText(R"([
        {"prefab": "test_dial", "name": "A", "layer": "Player"},
        {"prefab": "test_dial", "name": "B", "with": {"level": 7}, "position": [5, 0, 0],
         "Dial": {"response": [[0, 0], [2, 10]]}, "overrides": {"Needle": {"position": [0, 3, 0]}}},
        {"prefab": "test_dial", "copies": [[1, 0, 0], {"name": "D", "with": {"level": 9}}]}])");
    const Dial &a = Find<Dial>("A"), &b = Find<Dial>("B");
    EXPECT_EQ(a.level, 1);
    // The layer is given to the instance's root, but the needle's owner has to take it too.
    EXPECT_EQ(a.needle->Owner().Layer(), Layers::FromName("Player"));
    EXPECT_EQ(b.mode, Mode::Slow);
    EXPECT_EQ(b.setting->amount, 7);
    // The keys (0, 0) and (2, 10) make a line of slope 5, so 0.5 gives 2.5.
    EXPECT_FLOAT_EQ(b.response.Evaluate(0.5f), 2.5f);
    // The override moves the needle to (0, 3, 0) within its parent, and B itself stands at (5, 0,
    // 0).
    EXPECT_TRUE(IsNear(b.needle->Position(), {5, 3, 0}));
    // The first copy is only a position, so it goes by the prefab's own name.
    EXPECT_TRUE(IsNear(Find("test_dial").GetTransform().Position(), {1, 0, 0}));
    EXPECT_EQ(Find<Dial>("D").level, 9);
}

TEST_F(Loading, AFilesAssetIsSharedForTheRunAndAScenesOwnGoesWithIt) {
    LoadSceneText(R"({"assets": {"local": {"base": "values/test_setting", "amount": 2}}, "objects": [
        {"name": "A", "Dial": {"setting": "values/test_setting"}},
        {"name": "B", "Dial": {"setting": "@local"}}]})");
    // These refs outlive the scene they were read from, and a ref turns false once its target is
    // gone.
    const Ref<Setting> shared = Find<Dial>("A").setting, local = Find<Dial>("B").setting;
    // The label comes from the base asset, while amount is replaced by the scene's 2.
    EXPECT_EQ(local->label, "shared");
    EXPECT_EQ(local->amount, 2);

    LoadSceneText("[]");
    // Comparing addresses shows that the name with ".json" and the one without lead to the same
    // object.
    EXPECT_EQ(shared, &Assets::Load<Setting>("values/test_setting.json"));
    EXPECT_FALSE(local);
    EXPECT_TRUE(IsNear(Instantiate(Assets::Load<Prefab>("prefabs/test_dial")).GetComponent<Dial>()->needle->Position(),
                       {0, 1, 0}));
}

TEST_F(Loading, ATerrainStaysOnlyWhileScenesUseIt) {
    constexpr std::string_view Hub = R"([{"MeshRenderer": {"mesh": "terrain/hub.glb#Ground"}}])";
    LoadSceneText(Hub);
    const Ref terrain(Assets::Load<Asset>("terrain/hub.glb"));
    // The terrain is used by both the old scene and the new one, so it must survive the switch.
    // Only the empty scene lets it go, although the test still holds a ref.
    LoadSceneText(Hub);
    EXPECT_TRUE(terrain);
    LoadSceneText("[]");
    EXPECT_FALSE(terrain);
}

TEST_F(Loading, BoundEventsCallAndAssignAcrossObjects) {
    LoadSceneText(R"([
        {"prefab": "test_dial", "name": "A", "with": {"onTurn": [
            "B#Dial.Raise", {"call": "B#Dial.Raise", "args": [100]},
            {"set": "B#active", "value": false}, {"set": "values/test_setting#amount", "value": 0.5}]}},
        {"prefab": "test_dial", "name": "B"}])");
    Find<Dial>("A").onTurn.Invoke(Value::Of(10));
    // B starts at the prefab's level 1. The plain entry passes on the invoked 10 and the entry
    // with "args" uses its own 100, so 1 + 10 + 100 = 111.
    EXPECT_EQ(Find<Dial>("B").level, 111);
    EXPECT_FALSE(Find("B").IsActive());
    // The last entry names an asset by path, so it changes the shared object itself.
    EXPECT_EQ(Assets::Load<Setting>("values/test_setting").amount, 0.5f);
}

TEST_F(Loading, ABrokenSceneNamesFileAndPathAndLeavesTheRunningOne) {
    LoadSceneText(R"([{"name": "Survivor"}])");
    // Each pair is an object and a piece of the error it must cause. The object is put second in
    // its scene, hence objects[1] in the paths.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Dail": {}})", "broken: objects[1].Dail: no component"},
        {R"({"Dial": {"levle": 1}})", "broken: objects[1].Dial.levle: Dial has no field"},
        {R"({"Dial": {"level": 11}})", "objects[1].Dial.level: 11 is above the maximum"},
        {R"({"Dial": {"level": 1.5}})", "objects[1].Dial.level: expected a whole number"},
        {R"({"Dial": {"mode": "Quick"}})", "objects[1].Dial.mode: \"Quick\" is not one of Slow, Fast"},
        {R"({"Dial": {"needle": "Nobody"}})", "objects[1].Dial.needle: \"Nobody\" names no Transform"},
        {R"({"Dial": {"setting": "values/absent"}})", "objects[1].Dial.setting: values/absent"},
        {R"({"Dial": {"onTurn": "#Dial.Lower"}})", "objects[1].Dial.onTurn: Dial has no method Lower"},
        {R"({"position": [1, 2]})", "objects[1].position: expected 3 numbers"},
        {R"({"prefab": "test_dial", "with": {"level": -1}})", "objects[1].with.level: -1 is below"},
        {R"({"prefab": "test_dial", "overrides": {"Needle": null}})", "prefabs/test_dial.json: Dial.needle"},
        {R"({"name": )", "broken: parse error at line 1"},
    };
    for (const auto& [object, message] : cases) {
        // "New" is valid and comes first, so finding no such object at the end proves that a
        // failed load leaves nothing behind.
        EXPECT_FALSE(Scenes::LoadText(fmt::format(R"({{"objects": [{{"name": "New"}}, {}]}})", object), "broken"));
        EXPECT_TRUE(TookError({message}));
    }
    Scenes::Load(400);
    RunFrames(1);
    EXPECT_TRUE(TookError({"400"}));
    EXPECT_TRUE(SceneObject::Find("Survivor"));
    EXPECT_FALSE(SceneObject::Find("New"));
}

TEST(Serializer, WritesFieldsInOrderAndReadsPastUnknownOnes) {
    Stored stored{{"a \"b\""}, {0.1f, 2, 0}, Mode::Fast};
    const std::string text = Serializer::ToJson(stored);
    // A float keeps its short form (0.1) or gains ".0", and the enum is written as its number, not
    // by the name that scenes use.
    EXPECT_EQ(text, R"({"names":["a \"b\"","last"],"place":{"x":0.1,"y":2.0,"z":0.0},"mode":1})");
    EXPECT_EQ(Serializer::FromJson<Stored>(text).place, stored.place);
    // The unknown field is skipped, and one name read makes OnAfterRead set count to 1.
    EXPECT_EQ(Serializer::FromJson<Stored>(R"({"newer": 1, "names": ["x"]})").count, 1);
    for (const char* wrong : {"", "[]", "7", R"({"names": 3})"}) {
        EXPECT_THROW(Serializer::FromJson<Stored>(wrong), DataError) << wrong;
    }
}
