#include "devtools/draw/DRAW.h"
#include "engine/audio/Audio.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/player/ReachRing.h"
#include "game/puzzles/Bezier.h"
#include "game/puzzles/RayPuzzle.h"
#include "game/puzzles/RayStuff.h"
#include "support/Playground.h"

using namespace engine;

namespace {

/// The points a to d are the corners of a square, 30 a side; a is at the origin and c is across from it.
class Beams : public Playground {
protected:
    void SetUp() override {}

    void Load(std::string_view fields = R"("solution": ["a", "b", "c", "d"])") {
        LoadSceneText(R"([
            { "prefab": "input" }, { "prefab": "player" }, { "prefab": "camera" },
            { "position": [0, -1, 0], "BoxCollider": { "size": [400, 2, 400] } },
            { "prefab": "beam_puzzle", "name": "Beams", "with": { "points": ["a", "b", "c", "d"] },
              "RayPuzzle": {)" +
                      std::string(fields) + R"(},
              "children": [{ "prefab": "beam_point", "copies": [
                  { "name": "a", "position": [0, 7, 0] }, { "name": "b", "position": [0, 7, 30] },
                  { "name": "c", "position": [30, 7, 30] }, { "name": "d", "position": [30, 7, 0] },
                  { "name": "stranger" }] }] }])");
        RunSeconds(1);
    }

    static RayPuzzle& Puzzle() { return Find<RayPuzzle>("Beams"); }
    static Transform& Point(char name) { return *Puzzle().GetTransform().Find({&name, 1}); }
    static bool Reported() { return Puzzle().GetTransform().Find("Solved")->Owner().IsActive(); }

    static std::string Chain() {
        std::string names;
        for (const int index : Puzzle().connection) names += static_cast<char>('a' + index);
        return names;
    }

    void StandAt(Vector3 place) {
        Player().GetTransform().SetPosition(Horizontal(place));
        RunSeconds(0.4f);
    }

    void SnapAt(std::string_view points) {
        for (const char name : points) {
            StandAt(Point(name).Position());
            Tap(PadButton::A);
        }
    }

    void ExpectTakenBack() {
        EXPECT_TRUE(RunUntil([] { return Chain().empty() && !Puzzle().resetting; }, 2));
        for (const auto& point : Puzzle().rayPoints) EXPECT_FALSE(point.connected);
        EXPECT_FALSE(Reported());
    }
};

TEST_F(Beams, TheDebugViewNeedsItsSwitchAndDrawingToBeOn) {
    Load();
    StandAt({15, 0, 5});
    for (const auto& [drawing, debugDraw] : {std::pair{false, true}, {true, false}, {true, true}}) {
        DRAW::SetEnabled(drawing);
        Puzzle().debugDraw = debugDraw;
        RunFrames(2);
        EXPECT_EQ(DRAW::SomethingToDRAW(), drawing && debugDraw);
    }
}

TEST_F(Beams, AChainIsJudgedAtTheFarTerminal) {
    constexpr std::string_view Fixed = R"("solution": ["a", "b", "c", "d"])", Free = R"("solution": ["a", "d"])";
    const struct {
        std::string_view solution, chain;
        bool solves;
    } rows[] = {{Fixed, "abcd", true}, {Fixed, "dcba", true}, {Fixed, "acbd", false}, {Fixed, "abd", false},
                {Free, "acbd", true},  {Free, "dbca", true},  {Free, "acd", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.chain) + " for " + std::string(row.solution));
        Load(row.solution);
        SnapAt(row.chain);
        EXPECT_EQ(Reported(), row.solves);
        if (!row.solves) ExpectTakenBack();
    }
}

TEST_F(Beams, OnlyATerminalBeginsAChainAndABeamSkipsNoPoint) {
    Load();
    SnapAt("b");
    EXPECT_EQ(Chain(), "");

    Point('b').SetPosition({15, 7, 16});
    SnapAt("ac");
    EXPECT_EQ(Chain(), "ab");
}

TEST_F(Beams, EachMishapTakesTheChainBack) {
    const std::pair<const char*, std::function<void()>> mishaps[] = {
        {"thin air",
         [this] {
             StandAt({15, 0, 15}), Tap(PadButton::A);
         }},
        {"overstretched",
         [this] {
             StandAt({0, 0, 91});
         }},
        {"carried off",
         [] {
             Point('a').SetPosition({0, 7, -31});
         }},
        {"touch button", [] { Puzzle().ResetAnimTouch(); }},
        {"swarm", [this] { Tap(PadButton::X); }},
    };
    Load();
    int failures = 0;
    for (const auto& [name, mishap] : mishaps) {
        SCOPED_TRACE(name);
        Point('a').SetPosition({0, 7, 0});
        SnapAt("ab");
        StandAt({0, 0, 85});  // Outside the puzzle, but within the beam's reach.
        ASSERT_EQ(Chain(), "ab");
        mishap();
        ExpectTakenBack();
        EXPECT_EQ(Audio::StartedCount("puzzles/beam_fail"), ++failures);
    }
    EXPECT_TRUE(Logged("Golem let's it rip!"));
    SnapAt("a");
    EXPECT_EQ(Chain(), "") << "a swarm cannot link";
}

TEST_F(Beams, QuickSnapsAndOverlappingResetsLeaveItSound) {
    Load();
    SnapAt("ab");
    // Any point that was linked in the last quarter of a second may still be held as the nearest.
    for (int snap = 0; snap < 8; ++snap) {
        Puzzle().closest = snap % 2;
        Player().APower();
    }
    EXPECT_EQ(Chain(), "ab");

    SnapAt("c");
    StandAt({15, 0, 15});
    for (int snap = 0; snap < 8; ++snap) Player().APower(), RunFrames(3);
    ExpectTakenBack();
    RunSeconds(0.5f);
    SnapAt("abcd");
    EXPECT_TRUE(Reported());
}

// A point's ring lights where a snap would link it, and greys where she is within its reach but it cannot be linked.
TEST_F(Beams, EachPointSaysWhetherASnapBesideItWouldLinkIt) {
    Load(R"("solution": ["a", "c"])");
    const auto ready = [] {
        std::string names;
        for (const char name : std::string("abcd")) {
            const ReachRing& ring = *Point(name).Owner().GetComponentInChildren<ReachRing>(true);
            if (ring.Owner().IsActive() && ring.ready) names += name;
        }
        return names;
    };
    const auto refusals = [] { return Audio::StartedCount("puzzles/beam_refuse"); };
    const auto fizzles = [] { return Audio::StartedCount("heroine/fizzle"); };
    EXPECT_EQ(ready(), "ac") << "only an end begins a chain";
    SnapAt("b");
    EXPECT_EQ(refusals(), 1);
    EXPECT_EQ(fizzles(), 1);

    Puzzle().EnablePuzzle(false, false);
    RunFrames(1);
    EXPECT_EQ(ready(), "");
    SnapAt("a");
    EXPECT_EQ(refusals(), 2) << "it is not lit yet";

    Puzzle().EnablePuzzle(true, false);
    SnapAt("a");
    EXPECT_EQ(ready(), "bcd");
    EXPECT_EQ(fizzles(), 2) << "a link takes the snap";

    Point('d').SetPosition({30, 7, -10});
    RunFrames(2);
    EXPECT_EQ(ready(), "bc") << "a point that moves hides its ring";
    RunSeconds(0.6f);
    EXPECT_EQ(ready(), "bcd");
}

TEST_F(Beams, AStoredSolutionIsReplayedUnlessItNamesAStranger) {
    Load(R"("solved": true, "solution": ["a", "c", "b", "d"])");
    EXPECT_EQ(Chain(), "acbd");
    EXPECT_TRUE(Reported());

    Load(R"("solved": true, "solution": ["a", "stranger", "d"])");
    EXPECT_TRUE(TookError({"names a point"}));
    EXPECT_FALSE(Puzzle().solved);
    ExpectTakenBack();
}

TEST_F(Beams, PointsLightUpOneByOne) {
    Load(R"("solution": ["a", "d"], "reverseEnableAnim": true)");
    const auto looks = [] {
        std::string places;
        const auto& materials = RayPuzzle::stuff->pointMaterials;
        for (const auto& point : Puzzle().rayPoints) {
            places += std::to_string(std::ranges::find(materials, point.mR->SharedMaterial()) - materials.begin());
        }
        return places;
    };
    Puzzle().EnablePuzzle(false, false);
    SnapAt("a");
    EXPECT_EQ(Chain(), "");
    EXPECT_EQ(looks(), "3333");

    Puzzle().EnablePuzzle(true, true);
    RunSeconds(0.17f);
    EXPECT_EQ(looks(), "3301");
    RunSeconds(0.5f);
    SnapAt("ab");
    EXPECT_EQ(looks(), "1101");
}

TEST_F(Beams, ABeamGrowsFromItsStartAndFadesAtFullStretch) {
    Load();
    Mesh& mesh = Assets::CreateForTheRun<Mesh>();
    RayBeam beam(60);
    RayMesher mesher;
    const auto draw = [&](Vector3 end, int frames) {
        bool overreach = false;
        while (frames-- > 0) overreach = beam.UpdateRayMesh({}, end, &mesher.Init({}), false);
        mesher.UpdateMesh(mesh);
        EXPECT_TRUE(std::ranges::all_of(mesh.Vertices(), IsFinite));
        return overreach;
    };

    beam.Init({}, {54, 0, 0});
    EXPECT_FALSE(draw({54, 0, 0}, 3));
    EXPECT_GT(mesh.Colors().front().a, 0);
    EXPECT_EQ(mesh.Colors().back().a, 0);

    draw({54, 0, 0}, 30);
    EXPECT_EQ(mesh.VertexCount(), 2 * (27 + 2));
    EXPECT_NEAR(mesh.Colors().back().a, 0.88f, 0.01f);
    EXPECT_TRUE(IsNear((mesh.Vertices().end()[-1] + mesh.Vertices().end()[-2]) / 2, {54, 0, 0}));

    EXPECT_TRUE(draw({500, 0, 0}, 1));
    EXPECT_EQ(mesh.Colors().back().a, 0);
    draw({}, 1);
    EXPECT_EQ(mesh.VertexCount(), 4);
}

TEST(BezierCurves, ALoopPassesThroughItsPointsAlongTheirNeighbours) {
    const Vector3 square[] = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    std::vector<Vector3> points, forwards;
    Bezier::GetPoints(square, points, forwards, -1, 2);
    EXPECT_TRUE(points.empty());

    Bezier::GetPoints(square, points, forwards, 1, 4 * std::sqrt(2.0f));
    ASSERT_EQ(points.size(), 8u);
    EXPECT_TRUE(IsNear(points[1], {-3, 0, 5}));
    EXPECT_TRUE(IsNear(points[6], square[3]));
    EXPECT_TRUE(IsNear(forwards[0], Normalized(square[1] - square[3]), 0.05f));

    const Vector3 far{900, 30, -700};
    EXPECT_EQ(Bezier::Get_BezierForward(0.3f, far, far, far, far, false), Vector3::Zero);
    const Bezier::Placement place = Bezier::Get_BezierPlacement(0.5f, {}, {9, 0, 0}, {3, 0, 0}, {6, 0, 0});
    EXPECT_TRUE(place == Bezier::Placement({4.5f, 0, 0}, Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(place + place - place == place);
}

}  // namespace
