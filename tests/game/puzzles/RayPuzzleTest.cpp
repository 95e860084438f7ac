#include "devtools/draw/DRAW.h"
#include "engine/audio/Audio.h"
#include "engine/locale/LocalizedText.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Fader.h"
#include "engine/ui/RectTransform.h"
#include "game/player/ReachRing.h"
#include "game/puzzles/Bezier.h"
#include "game/puzzles/RayPuzzle.h"
#include "game/puzzles/RayStuff.h"
#include "support/Playground.h"

using namespace engine;

namespace {

/// The points a to d are the corners of a square, 30 a side; a is at the origin, b north of it and c across from it.
class Beams : public Playground {
protected:
    void SetUp() override {}

    void Load(std::string_view fields = R"("solution": ["a", "b", "c", "d"])") {
        LoadSceneText(R"([
            { "prefab": "input" }, { "prefab": "player" }, { "prefab": "camera" }, { "prefab": "reach_prompt" },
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

    /// The colour of a mark of this kind that the puzzle draws now at that place, if it draws one. It stands at the
    /// origin.
    static std::optional<Color> MarkAt(RayMesher::Mark mark, Vector3 place) {
        const Mesh& mesh = *Puzzle().GetComponent<MeshRenderer>()->mesh;
        const std::span<const int> triangles = mesh.Triangles(1 + static_cast<int>(mark));
        // Each quad's triangles begin with its third corner.
        for (std::size_t quad = 0; quad + 6 <= triangles.size(); quad += 6) {
            const auto first = static_cast<std::size_t>(triangles[quad + 2]);
            Vector3 sum;
            for (std::size_t corner = 0; corner < 4; ++corner) sum += mesh.Vertices()[first + corner];
            if (Distance(sum / 4, place) < 0.5f) return mesh.Colors()[first];
        }
        return std::nullopt;
    }

    static bool Marked(RayMesher::Mark mark, Vector3 place) { return MarkAt(mark, place).has_value(); }

    /// The points that wear a mark of this kind.
    static std::string Wearing(RayMesher::Mark mark) {
        std::string names;
        for (const char name : std::string("abcd")) {
            if (Marked(mark, Point(name).Position())) names += name;
        }
        return names;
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

// A chain that is not the solution shows what was wrong with it: the first point out of order, or those left out.
TEST_F(Beams, AChainIsJudgedAtTheFarTerminal) {
    constexpr std::string_view Fixed = R"("solution": ["a", "b", "c", "d"])", Free = R"("solution": ["a", "d"])";
    const struct {
        std::string_view solution, chain, wrong;
    } rows[] = {{Fixed, "abcd", ""}, {Fixed, "dcba", ""}, {Fixed, "acbd", "c"}, {Fixed, "abd", "d"},
                {Free, "acbd", ""},  {Free, "dbca", ""},  {Free, "acd", "b"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.chain) + " for " + std::string(row.solution));
        Load(row.solution);
        SnapAt(row.chain);
        EXPECT_EQ(Reported(), row.wrong.empty());
        if (row.wrong.empty()) continue;
        for (const char wrong : row.wrong) EXPECT_TRUE(Marked(RayMesher::Mark::Barred, Point(wrong).Position()));
        ExpectTakenBack();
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

// Each shows where the chain broke: a live beam where it snapped, at her or at the end of its reach, a link at the end
// of its own.
TEST_F(Beams, EachMishapTakesTheChainBackAndShowsWhereItBroke) {
    using Mishap = RayPuzzle::Mishap;
    const auto her = [] { return RayPuzzle::target->Position(); };
    const struct {
        const char* name;
        std::function<void()> mishap;
        Mishap seen;
        std::function<Vector3()> breaksAt;
    } rows[] = {
        {"thin air",
         [this] {
             StandAt({15, 0, 15}), Tap(PadButton::A);
         },
         Mishap::ThinAir, her},
        {"overstretched",
         [this] {
             StandAt({0, 0, 91});
         },
         Mishap::Overstretched,
         [&her] { return Point('b').Position() + Normalized(her() - Point('b').Position()) * 60; }},
        {"carried off",
         [] {
             Point('a').SetPosition({0, 7, -31});
         },
         Mishap::CarriedOff, [] { return Point('a').Position() + Vector3::Forward * 60; }},
        {"touch button", [] { Puzzle().ResetAnimTouch(); }, Mishap::TakenBack, nullptr},
        {"swarm", [this] { Tap(PadButton::X); }, Mishap::Swarm, her},
    };
    Load();
    int failures = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Point('a').SetPosition({0, 7, 0});
        SnapAt("ab");
        StandAt({0, 0, 85});  // Outside the puzzle, but within the beam's reach.
        ASSERT_EQ(Chain(), "ab");
        row.mishap();
        RunFrames(2);
        EXPECT_EQ(Puzzle().mishap, row.seen);
        if (row.breaksAt) {
            EXPECT_TRUE(Marked(RayMesher::Mark::Glow, row.breaksAt()));
        }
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

// A point at the edge of the puzzle reaches as far on its outer side as on any other, so its ring closes round it.
TEST_F(Beams, EveryPointReachesAllRoundItAndItsRingCloses) {
    Load();
    for (const char name : std::string("abcd")) {
        ReachRing& ring = *Point(name).Owner().GetComponentInChildren<ReachRing>(true);
        EXPECT_TRUE(std::ranges::all_of(ring.Edge(), [](const auto& point) { return point.has_value(); })) << name;
    }
    StandAt(Point('a').Position() + Vector3{-10, 0, -10});
    Tap(PadButton::A);
    EXPECT_EQ(Chain(), "a") << "from outside the square";
}

// A puzzle that narrows the pick radius of all of them while she is at its own has every point's ring sought again
// within the new radius, and again once it widens.
TEST_F(Beams, ThePointsRingsFollowThePickRadius) {
    Load();
    RayStuff& stuff = *RayPuzzle::stuff;
    const float usual = stuff.detectionRange;
    const auto searched = [] { return Point('b').Owner().GetComponentInChildren<ReachRing>(true)->searchRadius; };
    const float wide = searched();
    EXPECT_GT(wide, usual + 1) << "beyond the reach toward the camera";
    stuff.detectionRange = usual / 2;
    RunFrames(1);
    EXPECT_FLOAT_EQ(searched(), wide - usual / 2);
    stuff.detectionRange = usual;
    RunFrames(1);
    EXPECT_FLOAT_EQ(searched(), wide);
}

// She seems to stand where the camera sees her body against the ground, some 11 behind her feet, so a point reaches
// her that much further toward the camera than to its sides or away from it: from the ground round it, but no further
// from lower ground than before.
TEST_F(Beams, APointReachesFurtherTowardTheCameraOnTheGroundRoundIt) {
    Load();
    Point('d').SetPosition({30, 19, 0});  // As if on a ledge 12 high.
    RunFrames(1);
    const struct {
        const char* where;
        Vector3 feet;
        char at;
    } rows[] = {{"toward the camera", {0, 0, -24}, 'a'}, {"beyond that", {0, 0, -28}, 0},
                {"to the side", {-15, 0, 0}, 'a'},       {"beyond that", {-17, 0, 0}, 0},
                {"away from it", {30, 0, 44}, 'c'},      {"beyond that", {30, 0, 46.5f}, 0},
                {"below a raised one", {30, 0, -12}, 0}};
    for (const auto& [where, feet, at] : rows) {
        StandAt(feet);
        EXPECT_EQ(Puzzle().atPoint, at ? at - 'a' : RayPuzzle::None) << where;
    }
}

// Linked points glow. Where she stands, the point that a snap would meet says whether it would link it: a bright ring
// if so, a barred one if not, for a reason that shows too. The points that the chain can take next wear faint rings;
// the far end does not while the chain could not end there, and bars the points left out if she goes there.
TEST_F(Beams, ThePointSheIsAtSaysWhetherASnapThereWouldLinkIt) {
    using enum RayPuzzle::Refusal;
    using enum RayMesher::Mark;
    Load(R"("solution": ["a", "c"])");
    Point('d').SetPosition({0, 7, -68});  // Farther than a beam reaches from a.
    const struct {
        const char* step;
        std::function<void()> act;
        char at;
        RayPuzzle::Refusal why;
        std::string_view ringed, glowing, barred;
    } rows[] = {
        {"asleep", [this] { Puzzle().EnablePuzzle(false, false), StandAt(Point('a').Position()); }, 'a', Asleep, "", "",
         "a"},
        {"not an end", [this] { Puzzle().EnablePuzzle(true, false), StandAt(Point('b').Position()); }, 'b', NotAnEnd,
         "ac", "", "b"},
        {"an end", [this] { StandAt(Point('a').Position()); }, 'a', None, "ac", "", ""},
        {"the next", [this] { SnapAt("a"), StandAt(Point('b').Position()); }, 'b', None, "b", "a", ""},
        {"too far",
         [this] {
             StandAt({0, 0, -56});
         },
         'd', TooFar, "b", "a", "d"},
        {"linked", [this] { SnapAt("b"), StandAt(Point('a').Position()); }, 'a', Linked, "", "ab", "a"},
        {"the end she holds", [this] { StandAt(Point('b').Position()); }, 0, None, "", "ab", ""},
        {"unfinished", [this] { StandAt(Point('c').Position()); }, 'c', Unfinished, "", "ab", "cd"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        row.act();
        EXPECT_EQ(Puzzle().atPoint, row.at ? row.at - 'a' : RayPuzzle::None);
        EXPECT_EQ(Puzzle().refusal, row.why);
        EXPECT_EQ(Wearing(Ring), row.ringed);
        EXPECT_EQ(Wearing(Glow), row.glowing);
        EXPECT_EQ(Wearing(Barred), row.barred);
        if (row.why == TooFar) {
            const Color held = MarkAt(Glow, Point('a').Position()).value_or(Color::Clear);
            EXPECT_GT(held.r, 2 * held.g) << "the end she holds reddens too";
        }
    }

    StandAt(Point('b').Position());
    Tap(PadButton::A);
    EXPECT_EQ(Puzzle().mishap, RayPuzzle::Mishap::ThinAir) << "nothing links the end she holds";
    EXPECT_TRUE(Marked(Barred, Point('b').Position()));
}

// The marks at a point are drawn over all that lies behind them, so a barred ring or a glow, which hid her, thins out
// while she stands behind it, as the camera sees her. Beside it, it shows fully, and a plain ring always does.
TEST_F(Beams, APointsMarksThatWouldHideHerThinOutWhileSheStandsBehindIt) {
    using enum RayMesher::Mark;
    Load();
    const auto shown = [](RayMesher::Mark mark, char point) {
        return MarkAt(mark, Point(point).Position()).value_or(Color::Clear).a;
    };
    SnapAt("a");
    StandAt({0, 0, 36});
    EXPECT_GT(shown(Ring, 'b'), 0.9f) << "the ring of a snap that links";
    SnapAt("b");
    StandAt({0, 0, 6});
    EXPECT_LT(shown(Barred, 'a'), 0.5f);
    EXPECT_LT(shown(Glow, 'a'), 0.5f);
    StandAt({9, 0, 4});
    EXPECT_GT(shown(Barred, 'a'), 0.9f);
}

// The key is named beside the point that a snap would link, level with it and on the side away from her, so that the
// screen shows no other point nearer to it: over it, it stood where the point behind it shows. Where a snap would link
// nothing, no point names it, though another within her reach could begin a chain.
TEST_F(Beams, TheKeyIsNamedBesideThePointThatASnapWouldLink) {
    const auto onScreen = [](Vector3 point) { return XY(Camera::Main()->WorldToScreenPoint(point)); };
    const auto gap = [](const Rect& rect, Vector2 point) {
        return Length(Vector2{std::max({rect.x - point.x, 0.0f, point.x - rect.Max().x}),
                              std::max({rect.y - point.y, 0.0f, point.y - rect.Max().y})});
    };
    const struct {
        const char* where;
        std::string_view linked;
        Vector3 stands;
        char names;  ///< The point that names the key, if any.
        float side;  ///< Of the key on the screen: 1 to its right.
    } rows[] = {
        {"south-west of a", "", {-5, 0, -6}, 'a', 1},
        {"south-east of a", "", {5, 0, -6}, 'a', -1},
        {"nearer b, which cannot begin the chain, than a", "", {0, 0, 15.3f}, 0, 0},
        {"south-west of b", "a", {-5, 0, 24}, 'b', 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        Load(R"("solution": ["a", "c"])");
        SnapAt(row.linked);
        StandAt(row.stands);
        EXPECT_EQ(Find<Fader>("Key Plate").shown, row.names != 0);
        if (!row.names) continue;
        const Placement placed = Find<RectTransform>("Key Plate").GetPlacement();
        const Rect drawn = Rect::Between(placed.ToScreen(placed.rect.Min()), placed.ToScreen(placed.rect.Max()));
        const Vector2 named = onScreen(Point(row.names).Position());
        for (const char other : std::string("abcd")) {
            if (other == row.names) continue;
            EXPECT_LT(gap(drawn, named), gap(drawn, onScreen(Point(other).Position()))) << "nearer " << other;
        }
        EXPECT_TRUE(named.y > drawn.y && named.y < drawn.Max().y) << "level with it";
        EXPECT_GT((drawn.Center().x - named.x) * row.side, 0) << "on the side away from her";
    }
}

// Whatever loses the chain, or a snap beside a point that links nothing, is told in a band over the level's hint, for a
// few seconds: too far from an orb is not the wrong order.
TEST_F(Beams, EveryLapseIsToldOverTheHint) {
    constexpr std::string_view Fixed = R"("solution": ["a", "b", "c", "d"])", Free = R"("solution": ["a", "c"])";
    const auto told = [] {
        const Transform& note = *Puzzle().GetTransform().Find("Note");
        return note.GetComponent<Fader>()->shown ? note.Owner().GetComponentInChildren<LocalizedText>()->key : "";
    };
    const struct {
        const char* lapse;
        std::string_view solution;
        std::function<void()> act;
        std::string_view key;
    } rows[] = {
        {"asleep", Fixed, [this] { Puzzle().EnablePuzzle(false, false), SnapAt("a"); }, "beam.refused.asleep"},
        {"not an end", Fixed, [this] { SnapAt("b"); }, "beam.refused.end"},
        {"short of an end", Fixed,
         [this] {
             StandAt({0, 0, -30}), Tap(PadButton::A);
         },
         "beam.refused.far"},
        {"short of another", Fixed,
         [this] {
             StandAt({-20, 0, 30}), Tap(PadButton::A);
         },
         "beam.refused.end"},
        {"short of one asleep", Fixed,
         [this] {
             Puzzle().EnablePuzzle(false, false), StandAt({0, 0, -30}), Tap(PadButton::A);
         },
         "beam.refused.asleep"},
        {"far from all", Fixed,
         [this] {
             StandAt({0, 0, -40}), Tap(PadButton::A);
         },
         ""},
        {"far from any", Fixed,
         [this] {
             SnapAt("a"), StandAt({15, 0, 15}), Tap(PadButton::A);
         },
         "beam.lost.far"},
        {"linked", Fixed, [this] { SnapAt("aba"); }, "beam.lost.linked"},
        {"the end she holds", Fixed, [this] { SnapAt("abb"); }, "beam.lost.linked"},
        {"beyond a beam", Fixed,
         [this] {
             Point('d').SetPosition({0, 7, -68}), SnapAt("a"), StandAt({0, 0, -56}), Tap(PadButton::A);
         },
         "beam.lost.beyond"},
        {"out of order", Fixed, [this] { SnapAt("acbd"); }, "beam.lost.order"},
        {"one left out", Free, [this] { SnapAt("abc"); }, "beam.lost.missed"},
        {"stretched", Fixed,
         [this] {
             SnapAt("ab"), StandAt({0, 0, 91});
         },
         "beam.lost.stretched"},
        {"swarm", Fixed, [this] { SnapAt("ab"), Tap(PadButton::X); }, "beam.lost.swarm"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lapse);
        Load(row.solution);
        EXPECT_EQ(told(), "");
        row.act();
        RunFrames(1);
        EXPECT_EQ(told(), row.key);
        RunSeconds(4);
        EXPECT_EQ(told(), "") << "it stays";
    }

    Load(Fixed);
    SnapAt("abcd");
    ASSERT_TRUE(Puzzle().solved);
    Point('a').SetPosition({0, 7, -31});
    RunSeconds(4);
    EXPECT_EQ(told(), "") << "a solved chain is not lost when a golem carries its point off";
    EXPECT_TRUE(Puzzle().solved);
    EXPECT_EQ(Chain(), "abcd");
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

// It shows how near it is to snapping: unlike a link that was laid at its length, a beam pulled toward its limit
// reddens, and it is still to be seen there.
TEST_F(Beams, ABeamGrowsFromItsStartAndReddensAsItIsPulledTowardItsLimit) {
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
    // Yellow is much greener than the red of a strained beam.
    const auto greenInTheMiddle = [&] { return mesh.Colors()[mesh.Colors().size() / 2].g; };

    beam.Init({}, {6, 0, 0});
    EXPECT_FALSE(draw({6, 0, 0}, 3));
    EXPECT_GT(mesh.Colors().front().a, 0);
    EXPECT_EQ(mesh.Colors().back().a, 0);

    draw({54, 0, 0}, 30);
    EXPECT_EQ(mesh.VertexCount(), 2 * (27 + 2));
    EXPECT_GT(mesh.Colors().back().a, 0.85f);
    EXPECT_NEAR(beam.Strain(), 0.8f, 0.01f);
    EXPECT_LT(greenInTheMiddle(), 0.4f);
    EXPECT_TRUE(IsNear((mesh.Vertices().end()[-1] + mesh.Vertices().end()[-2]) / 2, {54, 0, 0}));

    beam.Settle(54);
    draw({54, 0, 0}, 1);
    EXPECT_EQ(beam.Strain(), 0);
    EXPECT_GT(greenInTheMiddle(), 0.6f);

    EXPECT_TRUE(draw({500, 0, 0}, 1));
    EXPECT_EQ(beam.Strain(), 1);
    EXPECT_GT(mesh.Colors().back().a, 0.5f);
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
