#include <cstring>
#include <iostream>

#include "harness/Apart.h"
#include "harness/Devices.h"
#include "harness/Harness.h"
#include "harness/Route.h"
#include "harness/Sightline.h"

using namespace engine;

// Each level's route, played as a person would, by several people: see docs/routes.md.

namespace {

constexpr int People = 8, MustFinish = 7;
constexpr float LeastShareInSight = 0.98f, LongestHidden = 1;

/// How one person's play went, as it crosses from the process that played it.
struct Outcome {
    bool finished = false;
    int frames = 0, framesInSight = 0, moments = 0, momentsMissed = 0;
    float longestHidden = 0;
    char failure[600] = {};
    char hider[200] = {};         ///< What hid her most often.
    char missedMoment[300] = {};  ///< The first moment at which she was hidden.
};

Outcome Play(const std::string& scene, unsigned seed) {
    Outcome outcome;
    Harness game(Harness::Scope::Game);
    VirtualPad pad;
    Sightline sight;
    try {
        Route::LoadScene(game, scene);
        const auto frame = [&] {
            game.RunFrames(1);
            sight.Look(game.frameTime);
        };
        const auto moment = [&](int line, std::string_view text) {
            sight.Moment(fmt::format("line {}: {}", line, text));
        };
        Route::Of(scene).Play(game, pad, {.runFrame = frame, .runLastFrame = {}, .atMoment = moment},
                              Sloppiness::Person(seed));
        const std::vector<std::string> errors = game.TakeErrors();
        if (!errors.empty()) throw Error("logged: " + errors.front());
        outcome.finished = true;
    } catch (const std::exception& error) {
        std::strncpy(outcome.failure, error.what(), sizeof outcome.failure - 1);
    }
    outcome.frames = sight.Frames();
    outcome.framesInSight = Math::RoundToInt(sight.ShareInSight() * sight.Frames());
    outcome.longestHidden = sight.LongestHidden();
    outcome.moments = sight.Moments();
    outcome.momentsMissed = CountOf(sight.MissedMoments());
    if (!sight.MissedMoments().empty())
        std::strncpy(outcome.missedMoment, sight.MissedMoments().front().c_str(), sizeof outcome.missedMoment - 1);
    const auto most = std::ranges::max_element(sight.Hiders(), {}, [](const auto& hider) { return hider.second; });
    if (most != sight.Hiders().end())
        std::strncpy(outcome.hider, fmt::format("{} in {} frames", most->first, most->second).c_str(),
                     sizeof outcome.hider - 1);
    return outcome;
}

/// Plays in a process of its own.
Outcome PlayApart(const std::string& scene, unsigned seed) {
    if (const auto outcome = InProcessOfItsOwn([&] { return Play(scene, seed); })) return *outcome;
    Outcome untold;
    std::strncpy(untold.failure, "the game ended before it could tell", sizeof untold.failure - 1);
    return untold;
}

class Sloppy : public testing::TestWithParam<std::string> {};

TEST_P(Sloppy, MostPeopleFinishTheLevelAndSeeThePlayerThroughout) {
    int finished = 0, frames = 0, framesInSight = 0, moments = 0, momentsMissed = 0;
    float longestHidden = 0;
    for (unsigned seed = 1; seed <= People; ++seed) {
        const Outcome outcome = PlayApart(GetParam(), seed);
        finished += outcome.finished;
        frames += outcome.frames;
        framesInSight += outcome.framesInSight;
        longestHidden = std::max(longestHidden, outcome.longestHidden);
        moments += outcome.moments;
        momentsMissed += outcome.momentsMissed;
        if (!outcome.finished) std::cout << "person " << seed << ": " << outcome.failure << '\n';
        if (outcome.missedMoment[0])
            std::cout << "person " << seed << " could not see her at " << outcome.missedMoment << '\n';
        if (outcome.hider[0]) std::cout << "person " << seed << " was hidden most by " << outcome.hider << '\n';
    }
    const float share = frames == 0 ? 1 : static_cast<float>(framesInSight) / frames;
    std::cout << fmt::format(
        "{}: {} of {} finished; in sight {:.1f}% of frames, hidden {:.1f} s at the longest, and at {} of {} moments "
        "of acting\n",
        GetParam(), finished, People, share * 100, longestHidden, momentsMissed, moments);
    EXPECT_GE(finished, MustFinish);
    EXPECT_GE(share, LeastShareInSight);
    EXPECT_LE(longestHidden, LongestHidden);
    EXPECT_EQ(momentsMissed, 0);
}

INSTANTIATE_TEST_SUITE_P(, Sloppy, testing::ValuesIn(Route::SceneNames()),
                         [](const auto& scene) { return Route::TestName(scene.param); });

}  // namespace
