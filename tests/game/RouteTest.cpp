/*
 * Checks the routes of the scenes and the player of routes itself. A test loads a scene, builds a
 * Route from lines of text and plays it with the fixture as the game and `pad` as the input. Hooks
 * let a test run the frames itself and look at the game after them, and a Sloppiness makes the
 * play as late or inexact as a person's. Faults and times are read once Play has returned.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/assets/Scenes.h"
#include "engine/platform/Files.h"
#include "game/player/PlayerController.h"
#include "harness/Capture.h"
#include "harness/Devices.h"
#include "harness/HintWatch.h"
#include "harness/Route.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

// Shared by the TEST_P and the TEST_F tests. The latter have no parameter, so they must not reach
// GetParam.
class Routes : public GameTest, public testing::WithParamInterface<std::string> {
protected:
    /// Shows every frame to `hints`.
    Route::Hooks Watching(HintWatch& hints) {
        // The hook takes over the running of the frame, not just the looking. It holds `hints` by
        // reference, so the watch must outlive the play.
        return {.runFrame = [this, &hints] { RunFrameShownTo(hints); }, .runLastFrame = {}};
    }

    /// With ROUTE_PICTURES set, the last frame of each line is also kept as a picture.
    void Pictured(Route::Hooks& hooks, HintWatch& hints) {
        const char* folder = std::getenv("ROUTE_PICTURES");
        if (!folder) return;
        std::filesystem::create_directories(folder);
        hooks.runLastFrame = [this, &hints, folder](int line) {
            Capture(*this).Save(fmt::format("{}/{}-{:03}.png", folder, GetParam(), line));
            hints.Look();
        };
    }

    VirtualPad pad;

private:
    void RunFrameShownTo(HintWatch& hints) {
        RunFrames(1);
        hints.Look();
    }
};

/// Played as its hints say, the level shows each of them on her way to its step: see HintWatch.
TEST_P(Routes, PlaysToItsEnd) {
    Route::LoadScene(*this, GetParam());
    HintWatch hints;
    Route::Hooks hooks = Watching(hints);
    Pictured(hooks, hints);
    Route::Of(GetParam()).Play(*this, pad, hooks);
    EXPECT_THAT(hints.Faults(), testing::IsEmpty());
}

/// A plain field, where she walks north from the middle. Each hint is "KEY X Z UNTIL": she has done its step once she
/// is north of UNTIL, or never if it is 0.
std::string FieldWithHints(std::string_view hints) {
    constexpr std::string_view PastLine =
        R"(, "until": [{{ "member": "PLAYER#Transform.position", "axis": 2, "above": {} }}])";
    // The last placeholder directly follows the radius. "first 0 10 30" gives position [0, 0, 10]
    // and "radius": 8, "until": [{ ... "above": 30 }], while an UNTIL of 0 leaves just the radius.
    constexpr std::string_view Hint =
        R"(, {{ "prefab": "hint", "position": [{}, 0, {}], "with": {{ "text": "{}", "radius": 8{} }} }})";
    // The array stays open here. A hint starts with its own comma and the return adds the bracket,
    // so no hints at all still make a whole scene.
    std::string scene = R"([{ "prefab": "input" }, { "prefab": "player" }, { "prefab": "camera" },
        { "name": "Ground", "layer": "Ground", "static": true, "scale": [240, 1, 240],
          "TerrainCollider": { "mesh": "meshes/plane" } })";
    std::istringstream in{std::string(hints)};
    for (std::string key; in >> key;) {
        int x = 0, z = 0, until = 0;
        in >> x >> z >> until;
        const std::string end = until == 0 ? "" : fmt::format(fmt::runtime(PastLine), until);
        scene += fmt::format(fmt::runtime(Hint), x, z, key, end);
    }
    return scene + "]";
}

TEST_F(Routes, AHintOffHerWayGlimpsedOutOfOrderOrBesideAnotherIsAFault) {
    using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;
    // She walks along x = 0 and a hint's radius is 8. One at z 40 is thus reached at 32: done at
    // 34, it has too little way to show in full. Hints at 40 and 50 overlap from 42 to 48, and one
    // at x = 30 is never reached.
    const std::vector<std::pair<std::string, testing::Matcher<std::vector<std::string>>>> cases{
        {"first 0 10 30 second 0 40 60 aside 0 80 0", IsEmpty()},
        {"aside 30 40 0", ElementsAre(HasSubstr("\"aside\" at (30, 40) never shows"))},
        {"off 30 40 60", ElementsAre(HasSubstr("\"off\" at (30, 40) is done before she comes near it"))},
        {"glimpsed 0 40 34", ElementsAre(HasSubstr("\"glimpsed\" at (0, 40) is done before it has shown in full"))},
        {"late 0 10 70 early 0 40 60",
         ElementsAre(HasSubstr("\"late\" at (0, 10) shows before \"early\" at (0, 40), but is done after it"))},
        {"one 0 40 0 other 0 50 0", ElementsAre(HasSubstr("\"one\" at (0, 40) and \"other\" at (0, 50) show at once"))},
    };
    for (const auto& [hints, faults] : cases) {
        LoadSceneText(FieldWithHints(hints));
        HintWatch watch;
        Route("north.route", "go 0 90").Play(*this, pad, Watching(watch));
        EXPECT_THAT(watch.Faults(), faults) << hints;
        TakeErrors();  // The hints' keys are no text of the tables.
    }
}

// Test names must be unique and may hold just letters, digits and underscores, hence TestName in
// place of the bare scene name.
INSTANTIATE_TEST_SUITE_P(, Routes, testing::ValuesIn(Route::SceneNames()),
                         [](const auto& scene) { return Route::TestName(scene.param); });

/// The playground, with her human, as she is in a new game: her form outlives the scene.
void LoadPlayground(Harness& game) {
    // The flag is static, so a route that pressed swarm would otherwise leave the next run to
    // start as a swarm.
    PlayerController::isSwarm = false;
    Route::LoadScene(game, "playground");
}

/// How long the route takes, played by `person` in the playground.
float SecondsToPlay(Harness& game, VirtualPad& pad, std::string_view route, const Sloppiness& person) {
    LoadPlayground(game);
    const float start = Time::UnscaledNow();
    Route("seen.route", route).Play(game, pad, {}, person);
    return Time::UnscaledNow() - start;
}

TEST_F(Routes, TheEndOfAWaitOrAHoldOnHerIsSeenAsLateAsTheSteeringSeesHer) {
    constexpr float Lag = 0.5f;
    for (const std::string_view route : {"wait 0.5\nhold fly until above 6", "hold fly 1\nwait until grounded",
                                         "wait 0.5\npress swarm\nwait until swarm", "stick 0 1 until at 0 30"}) {
        // The difference must be one Lag, within a frame. Were the fixed waits and holds in these
        // routes lengthened too, it would come to more.
        const float exactly = SecondsToPlay(*this, pad, route, {});
        EXPECT_NEAR(SecondsToPlay(*this, pad, route, {.sightLag = Lag}), exactly + Lag, frameTime) << route;
    }
}

TEST_F(Routes, WhatFollowsAWaitComesAsLateAsAPersonReacts) {
    constexpr float Reaction = 0.5f;
    const std::pair<std::string, std::function<bool(Vector3 from)>> rows[] = {
        {"go 0 40", [](Vector3 from) { return Distance(Find("PLAYER").GetTransform().Position(), from) > 0.05f; }},
        {"press swarm", [](Vector3) { return PlayerController::IsASwarmOfButterflys(); }},
    };
    for (const auto& [line, begun] : rows) {
        float latest = 0;
        for (unsigned seed = 1; seed <= 8; ++seed) {
            LoadPlayground(*this);
            std::optional<float> waited, began;
            Vector3 from;
            const auto frame = [&] {
                RunFrames(1);
                if (waited && !began && begun(from)) began = Time::UnscaledNow() - *waited;
            };
            const auto lineEnd = [&](int number) {
                frame();
                if (number == 2) waited = Time::UnscaledNow(), from = Find("PLAYER").GetTransform().Position();
            };
            Route("react.route", "wait 0.5\nwait until grounded\n" + line)
                .Play(*this, pad, {.runFrame = frame, .runLastFrame = lineEnd},
                      {.timingError = Reaction, .seed = seed});
            ASSERT_TRUE(began) << line;
            // Once, and not on top of a press's own lateness: the reaction in whole frames, and two in which it shows.
            EXPECT_LE(*began, Reaction + 3 * frameTime) << line << ", person " << seed;
            latest = std::max(latest, *began);
        }
        // A single person may be quick, but the slowest of the eight must take over 0.25 s.
        // Without this, a play with no reaction time at all would pass the upper bound.
        EXPECT_GT(latest, Reaction / 2) << line;
    }
}

TEST_F(Routes, APersonWhoSeesHerLateEasesOffInTimeToComeToRestWithinThePlace) {
    for (const float scale : {1.0f, 1.5f}) {
        for (unsigned seed = 1; seed <= 8; ++seed) {
            LoadPlayground(*this);
            Sloppiness person = Sloppiness::Person(seed, scale);
            // With no error in the place aimed at, the distance measured below comes from her late
            // stopping alone. The closing wait of 1.5 lets her come to rest before it is taken.
            person.placeError = 0;
            Route("ease.route", "wait 0.5\ngo 0 60 timeout 8\nwait 1.5").Play(*this, pad, {}, person);
            const float off = Distance(XZ(Find("PLAYER").GetTransform().Position()), {0, 60});
            EXPECT_LE(off, 3) << "scale " << scale << ", person " << seed;
        }
    }
}

TEST_F(Routes, ALevelThatEndsOnTheWayToAPlaceShortOfItsExitIsDone) {
    // Its exit's ring lies across her way north, from 20 to 42.
    LoadSceneText(R"([{ "prefab": "level" },
        { "name": "Ground", "layer": "Ground", "static": true, "scale": [240, 1, 240],
          "TerrainCollider": { "mesh": "meshes/plane" } },
        { "prefab": "exit", "position": [0, 0, 40], "with": { "when": [] } }])");
    Route("early.route", "wait 0.5\ngo 0 90\nfly 30 200\ngo \"Exit\"\nwait until scene 0").Play(*this, pad);
    EXPECT_EQ(Scenes::ActiveIndex(), 0);
}

TEST_F(Routes, AFailureNamesTheLineAndWhereThePlayerIs) {
    Route::LoadScene(*this, "playground");
    // The first pair spells out its type, from which the list takes the type of the bare braces
    // after it.
    for (const auto& [line, problem] : {std::pair{"go 0 900 timeout 1", "timed out"},
                                        {"expect not grounded", "does not hold"},
                                        {"expect is \"PLAYER#PlayerController.CurrentGroundY\" > 5", "does not hold"},
                                        {"go \"Nowhere\"", "Nowhere"},
                                        {"pipe \"Ledge\"", "not the mouth of a pipe"},
                                        {"wait 1 2", "unexpected"},
                                        {"go 0 20 radius 2", "radius under 3"},
                                        {"dance", "unknown command"}}) {
        // Built outside the checked lambda, so even "dance" must not throw until it is played. The
        // comment line counts towards the number, which makes the failing line the third.
        const Route route("broken.route", std::string("# First, settle.\nwait 0.5\n") + line);
        using testing::HasSubstr;
        EXPECT_THAT([&] { route.Play(*this, pad); },
                    testing::ThrowsMessage<Error>(
                        AllOf(HasSubstr("broken.route:3: "), HasSubstr(problem), HasSubstr("the player is at ("))));
    }
}

// The sloppy runs hold her in sight at each of these.
TEST_F(Routes, TellsOfEachMomentAtWhichSheActsOnSomething) {
    Route::LoadScene(*this, "playground");
    const Route route("moments.route",
                      "wait 0.5\npress snap\npress swarm\npress swarm\nhold sing 0.3\n"
                      "voice 0 1 0.3\nstick 0 1 0.3\npress magnet\ngo 0 10");
    std::vector<std::string> moments;
    route.Play(*this, pad, {.runFrame = {}, .runLastFrame = {}, .atMoment = [&](int line, std::string_view text) {
                                moments.push_back(fmt::format("{}: {}", line, text));
                            }});
    EXPECT_THAT(moments,
                testing::ElementsAre("2: press snap", "5: hold sing 0.3", "6: voice 0 1 0.3", "8: press magnet"));
}

}  // namespace
