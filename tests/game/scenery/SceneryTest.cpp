/*
 * Runs plants, pipes, butterfly swarms and a walking couple through simulated frames and checks
 * the poses, records and sounds that result. Tests on the workbench scene share a fixture that
 * loads it and lets it run for half a second. The set-piece tests write small scenes as text
 * instead, so that they can vary the fields or leave something out. Butterflies are read through
 * live views of their records, so a test that compares them with an earlier moment has to copy
 * them first.
 */
#include <algorithm>

#include "engine/assets/Asset.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/render/Mesh.h"
#include "game/scenery/ButterflyDance.h"
#include "game/scenery/PipeRattle.h"
#include "game/scenery/SingingQira.h"
#include "game/scenery/TreeShake.h"
#include "game/scenery/WalkingCouple.h"
#include "game/scenery/WaysideSwarms.h"
#include "support/Playground.h"

using namespace engine;

namespace {

class Scenery : public Playground {
protected:
    void SetUp() override {
        LoadSceneFile("workbench/scenery");
        RunSeconds(0.5f);
    }

    static Transform& PoseOf(std::string_view name) { return Find(name).GetTransform(); }
    static std::span<const PosRotRand> ButterfliesOf(std::string_view name) {
        return Find<ButterflyShape>(name).Records();
    }

    // The measure may be a pointer to a member or a callable, since std::invoke takes both. The
    // records must not be empty, or the mean is 0 / 0 and not a number.
    template <class Measure> static float Mean(std::span<const PosRotRand> records, Measure measure) {
        float sum = 0;
        for (const PosRotRand& record : records) sum += std::invoke(measure, record);
        return sum / static_cast<float>(records.size());
    }
};

class SetPiece : public GameTest {
protected:
    /// A scene with one swarm, named "Piece", and the other objects given.
    void LoadSwarm(std::string_view type, std::string_view fields, std::string_view others = "") {
        // The other objects come before the swarm in the list, so a non-empty `others` must end
        // with its own comma.
        LoadSceneText(fmt::format(R"([{} {{ "name": "Piece", "{}": {{ {},
            "particleMesh": "resources/Only_ButterflyOne", "particleMat": "materials/butterfly" }} }}])",
                                  others, type, fields));
    }
};

// Builds the bytes of a shape: a 32-bit count, then the points as they lie in memory. The count is
// passed apart from the points so that a test can make the two disagree.
std::string ShapeFile(std::int32_t count, std::vector<Vector3> points) {
    return std::string(reinterpret_cast<const char*>(&count), sizeof count)
        .append(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(Vector3));
}

}  // namespace

TEST_F(Scenery, AShockWaveBendsOnlyThePlantsAroundThePlayerAndTheyRecover) {
    RunSeconds(20);
    TreeShake::ShockWave({275, 0, 0}, 1, 1);
    for (int i = 0; i < 3; ++i) TreeShake::ShockWave({0, 0, 0}, 1, 1);
    TreeShake::ShockWave(PoseOf("Near Swaying Fern").Position(), 1, 1);
    RunSeconds(0.15f);

    EXPECT_GT(PoseOf("Near Swaying Fern").Up().x, 0.01f);
    EXPECT_EQ(PoseOf("Far Swaying Fern").Rotation(), Quaternion::Identity);
    // Five waves were sent, yet the leaves may be heard starting only once.
    EXPECT_EQ(Audio::StartedCount("plants/leaves"), 1);
    RunSeconds(8);
    EXPECT_TRUE(IsNear(PoseOf("Near Swaying Fern").Up(), Vector3::Up));
}

TEST_F(Scenery, PlantsAnswerASnapAndThePassingPlayer) {
    const auto bent = [] { return !Near(PoseOf("Near Swaying Fern").Up(), Vector3::Up, 0.005f); };
    RunSeconds(10);
    Tap(PadButton::A);
    // The snap does not bend the fern at once; the bend has to follow within a second.
    EXPECT_FALSE(bent());
    EXPECT_TRUE(RunUntil(bent, 1));

    // The fern must be upright again first, or the bend left by the snap would pass for an answer
    // to the walking player.
    RunSeconds(10);
    ASSERT_FALSE(bent());
    pad.SetLeftStick({1, 0});
    EXPECT_TRUE(RunUntil(bent, 2));
}

TEST_F(SetPiece, WithoutAPlayerEveryPlantSwaysEvenIfAllStandInOneLine) {
    // Both ferns stand at x = -100, so the row they form has no width along x.
    LoadSceneText(R"([{ "prefab": "plant_shaker" },
        { "prefab": "scenery/fern", "copies": [[-100, 0, 7], { "name": "Last Swaying Fern", "position": [-100, 0, 900] }] }])");
    EXPECT_TRUE(RunUntil([] { return Find("Last Swaying Fern").GetTransform().Up().x < -0.02f; }, 30));
}

TEST_F(Scenery, AWaveRattlesThePipesInRangeAndLeavesThemWhereTheyWere) {
    const PipeRattle& rattle = Find<PipeRattle>("Rattle");
    PipeRattle::ShockWave({});
    float loudest = 0, mostActive = 0;
    // The rattle rises and fades within these frames, so its peaks are collected frame by frame
    // and compared afterwards.
    for (int i = 0; i < 40; ++i) {
        RunFrames(1);
        loudest = std::max(loudest, Find<SoundEmitter>("Rattle").Parameter("PipeRattle"));
        mostActive = std::max(mostActive, rattle.activePipes);
        EXPECT_EQ(PoseOf("Far Pipe").Rotation(), Quaternion::Identity);
    }
    EXPECT_NEAR(loudest, 0.703f * 1.75f, 0.03f);
    EXPECT_NEAR(mostActive, 1, 0.05f);

    RunSeconds(1);
    EXPECT_EQ(rattle.currentRattle, 0);
    EXPECT_EQ(PoseOf("Near Pipe").Position(), (Vector3{0, 0, -35}));
}

TEST_F(Scenery, RunningWaterShakesAPipeWithoutRattling) {
    Find("Tap").SetActive(true);
    RunSeconds(1);
    EXPECT_NE(PoseOf("Far Pipe").Rotation(), Quaternion::Identity);
    EXPECT_EQ(Find<PipeRattle>("Rattle").currentRattle, 0);

    Find<PipeRattle>("Rattle").EnableWater(false);
    RunSeconds(2);
    EXPECT_EQ(PoseOf("Far Pipe").Rotation(), Quaternion::Identity);
}

TEST_F(Scenery, ABumpShakesTheMiddleOfAWarpPipe) {
    Find<PipeWarpRattle>("Tube").PipeUpdate(0.5f);
    RunFrames(1);
    // This comes to 1.053 * 2 * 1.75, or about 3.69.
    EXPECT_NEAR(Find<PipeRattle>("Rattle").currentRattle, (0.905f + 0.148f) * 2 * 1.75f, 0.02f);
    EXPECT_EQ(PoseOf("A").Child(0).Rotation(), Quaternion::Identity);
}

TEST_F(Scenery, CirclingButterfliesGatherForTheHeroineButNotForTheSwarm) {
    const Vector3 center = PoseOf("Circling Swarm").Position();
    // This is a view and not a copy, so each mean below reads the butterflies as they are at that
    // moment.
    const auto ring = ButterfliesOf("Circling Swarm");
    Player().ButterflyTransition();
    PlaceAt(Horizontal(center));
    EXPECT_EQ(Mean(ring, &PosRotRand::vis), 0);

    // She goes away to change back, so that she comes to the ring already in human form.
    PlaceAt({});
    Player().ButterflyTransition();
    PlaceAt(Horizontal(center));
    RunSeconds(12);
    EXPECT_GT(Mean(ring, &PosRotRand::vis), 0.95f);
    EXPECT_NEAR(Mean(ring, [&](const PosRotRand& b) { return Length(XZ(b.pos - center)); }), 13, 2.5f);

    Find<CirclingButterflys>("Circling Swarm").FlyAway();
    RunSeconds(10);
    EXPECT_LT(Mean(ring, &PosRotRand::vis), 0.05f);
    EXPECT_GT(ring[0].pos.y, 120);
}

TEST_F(Scenery, AStreamFadesAtItsLastWaypointAndCanFlyAgain) {
    auto& stream = Find<ButterflyStream>("Butterfly Stream");
    // The second run shows that a finished flight leaves nothing behind that keeps the stream from
    // starting again.
    for (int run = 0; run < 2; ++run) {
        stream.StartToFly();
        RunSeconds(2);
        EXPECT_EQ(stream.Records()[0].vis, 1);
        ASSERT_TRUE(RunUntil([&] { return !stream.IsFlying(); }, 30));
        for (const PosRotRand& butterfly : stream.Records()) EXPECT_TRUE(IsNear(butterfly.pos, {-200, 8, 60}, 15));
    }
}

TEST_F(Scenery, TheSingersTopLeavesForTheSpiralWhileHerHemStays) {
    Find("Singer").SetActive(true);
    auto& singer = Find<SingingQira>("Singer");
    RunFrames(1);
    const auto all = singer.Records();
    // The copy keeps the starting positions, while `all` goes on showing the current ones.
    const std::vector<PosRotRand> before(all.begin(), all.end());
    // The index comes from the address of the record, so this works only on references into `all`,
    // such as its first and last 30, and never on a copied record.
    const auto moved = [&](const PosRotRand& b) { return Distance(b.pos, before[&b - all.data()].pos); };
    EXPECT_NEAR(all.back().pos.y, 57, 5);

    singer.topFreedom = singer.away = 1;
    RunSeconds(10.4f);
    EXPECT_LT(Mean(all.first(30), moved), 4);
    EXPECT_GT(Mean(all.last(30), moved), 40);
}

TEST_F(Scenery, TheCoupleFollowsOnlyASwarmThatHasLingered) {
    const auto& couple = Find<WalkingCouple>("Stroll");
    ASSERT_EQ(couple.Segments().size(), 8u);
    EXPECT_TRUE(IsNear(couple.Segments()[2].b, {100, 0, 30}));

    PlaceAt({100, 0, 15});
    EXPECT_FALSE(couple.IsFollowing());
    Player().ButterflyTransition();
    // Half a second as a swarm is too short to be followed; the further second below is enough.
    RunSeconds(0.5f);
    EXPECT_FALSE(couple.IsFollowing());
    RunSeconds(1);
    PlaceAt({100, 0, 55});
    RunSeconds(12);
    // The two stop short of the swarm at z = 55, he by 6 and she by 6.5, and walk 3 to either side
    // of x = 100.
    EXPECT_TRUE(IsNear(PoseOf("Husband").Position(), {97, 0, 49}, 4));
    EXPECT_TRUE(IsNear(PoseOf("Wife").Position(), {103, 0, 48.5f}, 4));

    PlaceAt({200, 0, 80});
    EXPECT_FALSE(couple.IsFollowing());
}

TEST_F(Scenery, AtTheLongestFramesTheCoupleStillWalksStraightOn) {
    const auto& couple = Find<WalkingCouple>("Stroll");
    PlaceAt({100, 0, 15});
    Player().ButterflyTransition();
    RunSeconds(2);
    constexpr float Ahead = 55;
    PlaceAt({100, 0, Ahead});
    ASSERT_TRUE(couple.IsFollowing());

    // A frame as long as they come drags the whole speed away, so each step follows from the gap alone.
    frameTime = 1.0f / 3;
    for (int frame = 0; frame < 8; ++frame) {
        std::array<float, 2> before{couple.WalkedDistance(0), couple.WalkedDistance(1)};
        RunFrames(1);
        for (int id = 0; id < 2; ++id) {
            // The urge grows with the gap beyond 6, or 6.5 for the second walker, and is full from
            // 3.33 more. At full urge a frame of 1/3 s moves them 50 / 9 = 5.56 and 41 / 9 = 4.56;
            // with the first at 48, the urge is (55 - 48 - 6) * 0.3 = 0.3 and the step 1.67.
            const float urge = Math::Clamp01((Ahead - before[id] - (6 + 0.5f * id)) * 0.3f);
            EXPECT_NEAR(couple.WalkedDistance(id) - before[id], frameTime * frameTime * urge * (50 - 9 * id), 1e-3f)
                << "walker " << id << ", frame " << frame;
        }
    }
}

TEST(DanceShape, IsMirroredAndMustHoldItsPoints) {
    // The count of 1 rules, so the second point is ignored, and x changes its sign.
    EXPECT_EQ(ButterflyDance::ReadShape(ShapeFile(1, {{1, 2, 3}, {4, 5, 6}})), (std::vector<Vector3>{{-1, 2, 3}}));
    // In turn: too short for the count itself, fewer points than counted, a negative count, and a
    // count whose size in bytes would overflow 32 bits.
    for (const std::string& bytes :
         {std::string("\1"), ShapeFile(2, {{}}), ShapeFile(-1, {}), ShapeFile(0x7fffffff, {{}})})
        EXPECT_THROW(ButterflyDance::ReadShape(bytes), Error);
}

TEST_F(SetPiece, ADanceMorphsBetweenItsShapesAndHoldsALoneOne) {
    for (const int shapeCount : {1, 2}) {
        LoadSwarm("ButterflyDance", R"("shapes": [])");
        auto& dance = Find<ButterflyDance>("Piece");
        dance.GetTransform().SetLocalScale({2, 1, 1});
        // The shapes are added before the first frame, as a dance that starts without one switches
        // itself off. The second has a point more than the first, yet one butterfly is expected.
        for (const std::string& file : {ShapeFile(1, {{0, 10, 0}}), ShapeFile(2, {{0, 30, 0}, {}})}) {
            dance.shapes.push_back(Assets::Create<TextAsset>(dance));
            dance.shapes.back()->text = file;
        }
        dance.shapes.resize(shapeCount);
        RunSeconds(4.5f);
        ASSERT_EQ(dance.Records().size(), 1u);
        // The heights of 10 and 30 come out as 20 and 60, doubled by the scale. A lone shape is
        // held, while with two the dance is at the second now and back at the first 4.8 s later.
        EXPECT_TRUE(IsNear(dance.Records()[0].pos, {0, shapeCount == 1 ? 20.0f : 60.0f, 0}, 0.5f));
        RunSeconds(4.8f);
        EXPECT_TRUE(IsNear(dance.Records()[0].pos, {0, 20, 0}, 0.5f));
    }
}

TEST_F(SetPiece, ThePreConcertSwarmSinksAndGivesUpWhereItCannotSit) {
    constexpr auto Fields = R"("count": 60, "checkRadius": 20, "mask": ["Ground"], "avoidMask": ["Marker"],
                               "comeDownAfter": 5, "swarmHeight": 80, "freedom": 1)";
    const std::string ground = R"({ "layer": "Ground", "BoxCollider": { "size": [99, 1, 99] } },)";
    // This also holds for no records at all, which is why the count of 60 is asserted before it is
    // used.
    const auto allAre = [](auto holds) { return std::ranges::all_of(Find<ButterflyShape>("Piece").Records(), holds); };
    LoadSwarm("PreConcertSwarm", Fields, ground);
    RunSeconds(5);
    ASSERT_EQ(Find<ButterflyShape>("Piece").Records().size(), 60u);
    EXPECT_TRUE(allAre([](const PosRotRand& b) { return b.pos.y > 50 && b.state == PosRotRand::Perched; }));
    RunSeconds(40);
    EXPECT_TRUE(allAre([](const PosRotRand& b) { return b.pos.y < 30; }));

    // The marker covers the same 99 by 99 as the ground, so no spot is free of it, and being a
    // trigger does not exempt it.
    LoadSwarm("PreConcertSwarm", Fields,
              ground + R"({ "layer": "Marker", "BoxCollider": { "size": [99, 9, 99], "isTrigger": true } },)");
    RunFrames(2);
    EXPECT_TRUE(Logged("spots to sit on for 0 of 60"));
}

TEST_F(SetPiece, OneThatIsSetUpWronglySaysWhyOnceAndSwitchesOff) {
    for (
        const auto& [objects, lack] : {
            // Only the first row names std::pair, which gives the list its element type; the other
            // rows convert to it.
            std::pair{R"([{ "PipeRattle": {} }])", "three sound emitters"},
            {R"([{ "name": "A", "PipeRattle": { "waterPipes": [{ "parentObject": "." }, { "parentObject": "." }] } }])",
             "a name of its own"},
            {R"([{ "prefab": "couple" }])", "a player"},
            {R"([{ "prefab": "butterfly_stream" }])", "waypoints"},
            {R"([{ "prefab": "butterfly_dance", "ButterflyDance": { "shapes": [] } }])", "a shape"},
            {R"([{ "prefab": "singer", "SingingQira": { "spiralMesh": "meshes/box" } }])", "a spiral with a vertex"},
        }) {
        LoadSceneText(objects);
        RunFrames(5);
        const std::vector<std::string> logged = TakeErrors();
        // Five frames have run, so a piece that complained in each of them would fail here.
        ASSERT_EQ(logged.size(), 1u) << objects;
        EXPECT_NE(logged[0].find(lack), std::string::npos) << logged[0];
    }
}
