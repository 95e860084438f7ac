/*
 * Plays each scene's route once per simulated person and judges the people of a scene together:
 * how many finish, how much of the time the player character can be seen, and whether she is
 * hidden at a moment when she acts. People reads who plays from the environment, PlayApart runs
 * Play in a separate process for each seed, and the Outcome it hands back is added to the scene's
 * totals. Within Play, the route calls back for each frame and each moment, and these feed the
 * Sightline and the optional Pictures. The last tests check People alone, without playing
 * anything.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "core/text/NumberFormat.h"
#include "harness/Apart.h"
#include "harness/Capture.h"
#include "harness/Devices.h"
#include "harness/Harness.h"
#include "harness/Route.h"
#include "harness/Sightline.h"

using namespace engine;

// Each level's route, played as a person would, by several people: see docs/routes.md.

namespace {

/// At least this share of the people finish: 7 in 8.
constexpr int MustFinish = 7, OutOf = 8;
// The share is taken over the counted frames of all people together, while the limit in seconds
// holds for the longest single stretch of any one of them.
constexpr float LeastShareInSight = 0.98f, LongestHidden = 1;
/// With SLOPPY_PICTURES, each time she has been hidden for this long is drawn.
constexpr float PicturedHiding = LongestHidden / 2;

/// Who plays, and how sloppily: SLOPPY_SEEDS=FIRST-LAST picks the people, and SLOPPY_SCALE=K multiplies each of their
/// errors.
struct People {
    int first = 1, last = 8;
    float scale = 1;

    /// From the two settings, either of which may be missing. A value that is no such setting throws.
    static People Of(const char* seeds, const char* scale) {
        People people;
        const auto& numbers = VelmoraCore::Text::NumberFormat::Invariant();
        if (seeds) {
            const std::string_view text = seeds;
            // The search starts at the second character so that a leading minus stays with the
            // first number: "-1-8" splits into -1 and 8 and is then refused for being below 0.
            const std::size_t dash = text.find('-', 1);
            const auto first = numbers.Parse<int>(text.substr(0, dash));
            // Without a dash there is no last seed, so a lone "9" throws; one person is written
            // "5-5". In "1-8-9" the rest after the first dash is "8-9", which is no number either.
            const auto last = dash == std::string_view::npos ? std::nullopt : numbers.Parse<int>(text.substr(dash + 1));
            if (!first || !last || *first < 0 || *last < *first)
                throw Error(fmt::format("SLOPPY_SEEDS is \"{}\", not FIRST-LAST, such as 1-8", text));
            people.first = *first, people.last = *last;
        }
        if (scale) {
            const auto factor = numbers.Parse<float>(scale);
            // The check for finite values also stops NaN, which the comparison with 0 would let
            // through. A factor of 0 is allowed and leaves no errors at all.
            if (!factor || !std::isfinite(*factor) || *factor < 0)
                throw Error(fmt::format("SLOPPY_SCALE is \"{}\", not a factor of 0 or more, such as 1.5", scale));
            people.scale = *factor;
        }
        return people;
    }
    static People FromEnvironment() { return Of(std::getenv("SLOPPY_SEEDS"), std::getenv("SLOPPY_SCALE")); }

    int Count() const { return last - first + 1; }
    // Multiplied out, so that no division rounds: of 24 people, 21 pass since 21 * 8 = 24 * 7 =
    // 168, while 20 give only 160. A single person has to finish, as 0 is less than 7.
    bool EnoughFinished(int finished) const { return finished * OutOf >= Count() * MustFinish; }
    std::string Text() const { return fmt::format("seeds {}-{}, scale {}", first, last, scale); }
};

/// How one person's play went, as it crosses from the process that played it.
struct Outcome {
    bool finished = false;
    int frames = 0, framesInSight = 0, moments = 0, momentsMissed = 0;
    float longestHidden = 0;
    // The texts are fixed arrays rather than strings, so the struct holds no pointers into the
    // memory of the process that filled it. They start zeroed and are filled up to one byte short
    // of their size, so they stay terminated.
    char failure[600] = {};
    char hider[200] = {};         ///< What hid her most often.
    char missedMoment[300] = {};  ///< The first moment at which she was hidden.
};

/// With SLOPPY_PICTURES set, the frames in which a person stopped, or had been hidden for a while, are kept as pictures
/// in that folder.
class Pictures {
public:
    // Without the setting, prefix stays empty, and that is what turns both kinds of picture off.
    // Scene and seed are in the prefix so that people don't overwrite each other's files.
    Pictures(Harness& harness, std::string sceneName, unsigned seed) : game(harness) {
        const char* folder = std::getenv("SLOPPY_PICTURES");
        if (!folder) return;
        std::filesystem::create_directories(folder);
        prefix = fmt::format("{}/{}-{}", folder, sceneName, seed);
    }

    /// Runs a frame, and draws it if it is to be kept.
    void RunFrame(const Sightline& sight) {
        // This is the state after the previous frame, since Look comes after RunFrame. Only the
        // step over the threshold of 0.5 s is drawn: pictured then holds back further pictures
        // until she has been seen again.
        const bool hiding = sight.HiddenFor() >= PicturedHiding;
        const bool keep = !prefix.empty() && hiding && !pictured;
        pictured = hiding;
        if (!keep) return game.RunFrames(1);
        Capture(game).Save(fmt::format("{}-hidden-at-{:.1f}s.png", prefix, Time::UnscaledNow()));
    }

    void Stopped() {
        if (!prefix.empty()) Capture(game).Save(prefix + "-stopped.png");
    }

private:
    Harness& game;
    std::string prefix;
    bool pictured = false;  ///< This time that she is hidden.
};

// An exception ends the route but not the account of it: the figures gathered up to then are still
// filled in below the catch.
Outcome Play(const std::string& scene, unsigned seed, float scale) {
    Outcome outcome;
    Harness game(Harness::Scope::Game);
    VirtualPad pad;
    Sightline sight;
    Pictures pictures(game, scene, seed);
    try {
        Route::LoadScene(game, scene);
        // The frame has to run before Look, which judges the picture that this frame left.
        const auto frame = [&] {
            pictures.RunFrame(sight);
            sight.Look(game.frameTime);
        };
        // This only notes the moment; whether she was hidden at it is settled by the Look of the
        // frame.
        const auto moment = [&](int line, std::string_view text) {
            sight.Moment(fmt::format("line {}: {}", line, text));
        };
        Route::Of(scene).Play(game, pad, {.runFrame = frame, .runLastFrame = {}, .atMoment = moment},
                              Sloppiness::Person(seed, scale));
        // Errors that were logged without being thrown fail the person too, so finished is set
        // only after this check. The first one stands for the rest.
        const std::vector<std::string> errors = game.TakeErrors();
        if (!errors.empty()) throw Error("logged: " + errors.front());
        outcome.finished = true;
    } catch (const std::exception& error) {
        std::strncpy(outcome.failure, error.what(), sizeof outcome.failure - 1);
        pictures.Stopped();
    }
    outcome.frames = sight.Frames();
    // Turned back into a number of frames so that the test can add people up by how long they
    // played: a share of 0.98 over 1000 frames gives 980. Rounding absorbs the float error of the
    // product.
    outcome.framesInSight = Math::RoundToInt(sight.ShareInSight() * sight.Frames());
    outcome.longestHidden = sight.LongestHidden();
    outcome.moments = sight.Moments();
    outcome.momentsMissed = CountOf(sight.MissedMoments());
    if (!sight.MissedMoments().empty())
        std::strncpy(outcome.missedMoment, sight.MissedMoments().front().c_str(), sizeof outcome.missedMoment - 1);
    // Compares the frame counts, not the names. If nothing ever hid her this is the end iterator,
    // and hider stays empty.
    const auto most = std::ranges::max_element(sight.Hiders(), {}, [](const auto& hider) { return hider.second; });
    if (most != sight.Hiders().end())
        std::strncpy(outcome.hider, fmt::format("{} in {} frames", most->first, most->second).c_str(),
                     sizeof outcome.hider - 1);
    return outcome;
}

/// Plays in a process of its own.
Outcome PlayApart(const std::string& scene, unsigned seed, float scale) {
    // An empty result means that the process ended without handing over an Outcome. That counts as
    // one person who did not finish, with no frames or moments, and the other people still get
    // their turn.
    if (const auto outcome = InProcessOfItsOwn([&] { return Play(scene, seed, scale); })) return *outcome;
    Outcome untold;
    std::strncpy(untold.failure, "the game ended before it could tell", sizeof untold.failure - 1);
    return untold;
}

class Sloppy : public testing::TestWithParam<std::string> {};

TEST_P(Sloppy, MostPeopleFinishTheLevelAndSeeThePlayerThroughout) {
    const People people = People::FromEnvironment();
    int finished = 0, frames = 0, framesInSight = 0, moments = 0, momentsMissed = 0;
    float longestHidden = 0;
    for (int seed = people.first; seed <= people.last; ++seed) {
        const Outcome outcome = PlayApart(GetParam(), static_cast<unsigned>(seed), people.scale);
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
    // With no frames counted the share is 1, which avoids dividing by zero and leaves the verdict
    // to the number who finished.
    const float share = frames == 0 ? 1 : static_cast<float>(framesInSight) / frames;
    std::cout << fmt::format(
        "{} ({}): {} of {} finished; in sight {:.1f}% of frames, hidden {:.1f} s at the longest, and at {} of {} "
        "moments of acting\n",
        GetParam(), people.Text(), finished, people.Count(), share * 100, longestHidden, momentsMissed, moments);
    // The summary is printed before these checks, and none of them stops the test, so one run
    // shows all the limits that were broken.
    EXPECT_TRUE(people.EnoughFinished(finished)) << finished << " of " << people.Count();
    EXPECT_GE(share, LeastShareInSight);
    EXPECT_LE(longestHidden, LongestHidden);
    EXPECT_EQ(momentsMissed, 0);
}

INSTANTIATE_TEST_SUITE_P(, Sloppy, testing::ValuesIn(Route::SceneNames()),
                         [](const auto& scene) { return Route::TestName(scene.param); });

TEST(SloppyPeople, AreTheSeedsAndTheScaleThatAreSetOrElseTheFirstEightAsTheyAre) {
    struct Row {
        const char *seeds, *scale;
        int first, last;
        float factor;
    };
    // Either setting may be missing and keeps its defaults then; blanks around the numbers are
    // accepted.
    for (const auto& [seeds, scale, first, last, factor] : {Row{nullptr, nullptr, 1, 8, 1},
                                                            {"9-48", nullptr, 9, 48, 1},
                                                            {" 1 - 24 ", "1.5", 1, 24, 1.5f},
                                                            {"5-5", "0", 5, 5, 0}}) {
        const People people = People::Of(seeds, scale);
        EXPECT_EQ(people.first, first) << seeds;
        EXPECT_EQ(people.last, last) << seeds;
        EXPECT_EQ(people.scale, factor) << scale;
    }
    // In order: no dash, last below first, a negative first, two dashes, no numbers, an empty
    // text, and then factors that are negative, not a number or not finite.
    for (const auto& [seeds, scale] : {std::pair<const char*, const char*>{"9", nullptr},
                                       {"16-9", nullptr},
                                       {"-1-8", nullptr},
                                       {"1-8-9", nullptr},
                                       {"a-b", nullptr},
                                       {"", nullptr},
                                       {nullptr, "-1"},
                                       {nullptr, "twice"},
                                       {nullptr, "Infinity"}}) {
        EXPECT_THROW(People::Of(seeds, scale), Error) << (seeds ? seeds : "") << " " << (scale ? scale : "");
    }
}

TEST(SloppyPeople, SevenInEightOfThemMustFinish) {
    // Each pair holds the smallest number that is enough, so one fewer must fail: 9-48 is 40
    // people, and 35 * 8 = 40 * 7.
    for (const auto& [seeds, enough] : {std::pair{"1-8", 7}, {"1-24", 21}, {"9-48", 35}, {"3-3", 1}}) {
        const People people = People::Of(seeds, nullptr);
        EXPECT_TRUE(people.EnoughFinished(enough)) << seeds;
        EXPECT_FALSE(people.EnoughFinished(enough - 1)) << seeds;
    }
}

}  // namespace
