/*
 * Checks the grid of ground heights: reading it, baking it from a scene, and switching parts of
 * it. Bake() pastes its arguments as JSON into a scene with flat ground, scans it and returns the
 * manager's grid; HeightAt() then reads through the manager's static query.
 */
#include "game/player/floatgrid/FloatGridManager.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

class FloatGrids : public GameTest {
protected:
    /// Bakes one area over flat ground, 120 across. `boxes` are the children of "Boxes".
    FloatGrid& Bake(const std::string& area, const std::string& boxes) {
        LoadSceneText(R"([{ "scale": [120, 1, 120], "layer": "Ground", "TerrainCollider": { "mesh": "meshes/plane" } },
                          { "name": "Manager", "FloatGridManager": {}, "FloatGridArea": )" +
                      area + R"( },
                          { "name": "Boxes", "children": [)" +
                      boxes + "] }]");
        FloatGridManager& manager = Find<FloatGridManager>("Manager");
        manager.ScanScene();
        return *manager.grid;
    }

    /// Its top, at height 9, is 10 above the terrain's samples.
    static std::string Box(const std::string& more = "", const std::string& renderer = "") {
        // Both arguments are pasted in front of another key, so unless empty they must end in a
        // comma.
        return R"({ "name": "Box", "scale": [12, 18, 12], )" + more + R"( "MeshRenderer": { )" + renderer +
               R"( "mesh": "meshes/box" } })";
    }

    static float HeightAt(float x, float z) { return FloatGridManager::GetHeight({x, 0, z}); }

    const std::string allBoxes = R"({ "sampleGroups": [{ "groupTransform": "Boxes" }] })";
};

TEST_F(FloatGrids, QueriesBlendTheSamplesAndAreNeutralOutsideThem) {
    EXPECT_EQ(HeightAt(1, 1), Math::Lowest);
    LoadSceneText(R"([{ "FloatGridManager": { "grid": { "gridSize": 2, "maxX": 6, "maxZ": 4,
        "samplePoints": [[0, 1], [2, 1], [2, 1], [0, 1], [2, 1], [6, 1]] } } }])");
    // Three columns and two rows of samples, 2 apart, run along x first. At {3, 1} the corners are
    // 2, 2, 2 and 6, which blend to 3. The last column and row have no next sample to blend with
    // and so count as outside.
    for (const auto [x, z, height] : {Vector3{0, 0, 0},
                                      {1, 1, 1},
                                      {2, 1, 2},
                                      {3, 1, 3},
                                      {4, 1, Math::Lowest},
                                      {1, 2, Math::Lowest},
                                      {-0.1f, 1, Math::Lowest},
                                      {1e30f, 1, Math::Lowest}}) {
        EXPECT_FLOAT_EQ(HeightAt(x, z), height) << x << ", " << z;
    }
    EXPECT_TRUE(IsNear(FloatGridManager::GetNormal({1, 0, 1}), Normalized(Vector3{-0.7071f, 0.8536f, 0})));
    EXPECT_EQ(FloatGridManager::GetNormal({9, 0, 1}), Vector3::Up);
}

TEST_F(FloatGrids, TheBakeRaisesMeshesAndLaysARampOfFourCellsAroundThem) {
    Bake(allBoxes, Box());
    EXPECT_NEAR(HeightAt(0, 0), 9, 0.02f);
    EXPECT_NEAR(HeightAt(-9, 0), 9 - 10 * std::pow(0.85f, 4), 0.02f);
    // The ramp leaves only about 0.005 here, so the tolerance is tighter than that to tell it from
    // bare ground.
    EXPECT_NEAR(HeightAt(-18, 0), -1 + 10 * std::pow(0.15f, 4), 0.002f);
    EXPECT_NEAR(HeightAt(-21, 0), -1, 0.002f);
    EXPECT_TRUE(Logged("Found 1 Renderers and Ignored 0"));

    // Only the height above the samples is halved: -1 + 10 * 0.5 = 4.
    Bake(R"({ "sampleGroups": [{ "groupTransform": "Boxes", "heightMulti": 0.5 }] })", Box());
    EXPECT_NEAR(HeightAt(0, 0), 4, 0.02f);
}

TEST_F(FloatGrids, TagsAndCollidersDecideWhichMeshesFloat) {
    // The forcing tag outweighs a disabled renderer, and a solid collider keeps a mesh out where a
    // trigger does not.
    for (const auto& [box, floats] : {std::pair{Box(R"("tag": "NoFloat",)"), false},
                                      {Box("", R"("enabled": false,)"), false},
                                      {Box(R"("tag": "ForceFloat",)", R"("enabled": false,)"), true},
                                      {Box(R"("BoxCollider": {},)"), false},
                                      {Box(R"("BoxCollider": { "isTrigger": true },)"), true}}) {
        Bake(allBoxes, box);
        EXPECT_NEAR(HeightAt(0, 0), floats ? 9 : -1, 0.02f) << box;
    }
}

TEST_F(FloatGrids, ChangeGroupsRaiseOnlyTheirOwnAreasAndSurviveTheFile) {
    FloatGrid& grid = Bake(R"({ "sampleGroups": [{ "groupTransform": "Boxes" }],
                                "changeGroups": [{ "groupTransform": "Box", "triggerName": "box" },
                                                 { "groupTransform": "Nothing", "triggerName": "nothing" }] })",
                           Box() + R"(, { "name": "Nothing" })");
    const std::string bytes = grid.ToBytes();
    // Emptied first, so that the areas checked below can only come from the bytes.
    grid.changeAreas.clear();
    grid.ReadBytes(bytes);
    EXPECT_TRUE(At(grid.changeAreas, 1).overridePoints.empty());

    // An area without points can be switched on and leaves the heights alone.
    FloatGridManager::ChangeAreaState("nothing", true);
    // The box belongs to a change group, so its height is withheld until the area is on, and
    // switching it off brings the ground back.
    for (const bool on : {false, true, false}) {
        FloatGridManager::ChangeAreaState("box", on);
        EXPECT_NEAR(HeightAt(0, 0), on ? 9 : -1, 0.02f);
    }
    EXPECT_THROW(grid.ReadBytes(bytes.substr(0, bytes.size() - 1)), DataError);
    EXPECT_THROW(grid.ReadBytes("something else"), DataError);
}

TEST_F(FloatGrids, TheBakeNeedsATerrain) {
    LoadSceneText(R"([{ "name": "Manager", "FloatGridManager": {} }])");
    EXPECT_THROW(Find<FloatGridManager>("Manager").ScanScene(), Error);
}

}  // namespace
