#include <gmock/gmock.h>

#include <bit>
#include <cstdlib>

#include "core/versioning/Process.h"
#include "engine/assets/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/platform/Memory.h"
#include "engine/render/GpuName.h"
#include "engine/types/Json.h"
#include "game/flow/BuildIndex.h"
#include "game/flow/PauseMenu.h"
#include "game/player/PlayerAutoWalk.h"
#include "game/player/PlayerController.h"
#include "game/swarm/TovoBoid.h"
#include "harness/Capture.h"
#include "harness/Route.h"
#include "support/Fixtures.h"
#include "support/RandomPlayer.h"

using namespace engine;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

/// Not `Scenes::Count`, which would hold on to the list in the process of every test.
int ScenesInTheBuild() { return CountOf(Json::Parse(Files::ReadData("build_list.json")).Items()); }

std::array<float, 10> PoseOf(const Transform& transform) {
    const Vector3 at = transform.LocalPosition(), scale = transform.LocalScale();
    const Quaternion turn = transform.LocalRotation();
    return {at.x, at.y, at.z, turn.x, turn.y, turn.z, turn.w, scale.x, scale.y, scale.z};
}

std::vector<std::string> ObjectsWithBrokenPoses() {
    std::vector<std::string> names;
    ForEachTransform([&](const Transform& transform) {
        for (const float number : PoseOf(transform)) {
            if (!std::isfinite(number)) return names.push_back(transform.Name());
        }
    });
    return names;
}

std::uint64_t HashOfAllTransforms(std::uint64_t hash) {
    ForEachTransform([&](const Transform& transform) {
        for (const float number : PoseOf(transform))
            hash = (hash ^ std::bit_cast<std::uint32_t>(number)) * 0x100000001b3;
    });
    return hash;
}

/// Drawing is tried too, in a window that is small enough to be quick.
class Endurance : public GameTest {
protected:
    Endurance() { ResizeWindow(160, 90); }
};

/// A game at random. RANDOM_PLAY_SEED gives another game than the usual one.
class RandomGame : public Endurance {
protected:
    explicit RandomGame(std::uint64_t game) : player(*this, 1000u * RandomPlayer::SeedFromEnvironment() + game) {}

    /// Plays so many frames, each checked for errors and broken poses. Loads cut into whatever is going on, and
    /// bring back a game that has wandered off from `home`.
    void PlayAtRandom(int home, int frames) {
        for (int frame = 1; frame <= frames; ++frame) {
            if (player.Chance(Scenes::ActiveIndex() == home ? 0.003f : 0.1f)) Scenes::Load(home);
            drawing = frame % 100 == 0 ? Engine::Drawing::On : Engine::Drawing::Off;
            player.PlayFrame();
            ExpectUnbroken(fmt::format("in frame {}", frame));
            if (HasFatalFailure()) return;
        }
        drawing = Engine::Drawing::Off;
    }

    void ExpectUnbroken(const std::string& when) {
        ASSERT_THAT(ObjectsWithBrokenPoses(), testing::IsEmpty()) << when;
        // That one is what the debug menu's "Load" rightly says after its "Reset Save".
        ASSERT_THAT(TakeErrors(), testing::Each(testing::Eq("no scene has the build index -1"))) << when;
    }

    /// Lets go of everything, and sees that she can still pause and move, in a level if the game ended elsewhere.
    void ExpectPlayable() {
        player.LetGo();
        if (IsOnlyWatched(Scenes::ActiveIndex())) LoadScene(BuildIndex::FirstLevel);
        EXPECT_TRUE(CanPauseAndResume());
        EXPECT_TRUE(CanMove());
    }

    bool CanPauseAndResume() {
        for (const bool wanted : {true, false}) {
            for (int tries = 0; PauseMenu::Paused != wanted; ++tries) {
                if (tries == Patience) return false;
                player.pad.Tap(PadButton::Start);
                RunSeconds(0.5f);
            }
        }
        return true;
    }

    /// Whether she goes each of two opposite ways when told to, which no slope or cutscene would make her do.
    bool CanMove() {
        for (int tries = 0; tries < Patience; ++tries) {
            const Vector2 way = tries % 2 == 0 ? Vector2{0, 1} : Vector2{1, 0};
            if (Dot(Walk(way), Walk(-way)) < -1) return true;
        }
        return false;
    }

    Vector3 Walk(Vector2 stick) {
        const Ref<PlayerController> heroine = SceneObject::FindComponent<PlayerController>();
        const Vector3 from = heroine ? heroine->GetTransform().Position() : Vector3::Zero;
        player.pad.SetLeftStick(stick);
        RunSeconds(0.7f);
        player.pad.SetLeftStick({});
        RunSeconds(0.3f);
        return heroine ? heroine->GetTransform().Position() - from : Vector3::Zero;
    }

    static bool IsOnlyWatched(int scene) {
        return !SceneObject::FindComponent<PlayerController>() || !PauseMenu::SceneHasMenu(scene) ||
               scene == BuildIndex::Intro || scene == BuildIndex::Concert;
    }

    /// Tries enough to outlast a warp or a cutscene.
    static constexpr int Patience = 60;

    RandomPlayer player;
};

/// RANDOM_PLAY_FRAMES gives longer games.
class RandomPlay : public RandomGame, public testing::WithParamInterface<int> {
protected:
    RandomPlay() : RandomGame(GetParam()) {}
};

TEST_P(RandomPlay, BreaksNothing) {
    LoadScene(GetParam());
    const char* asked = std::getenv("RANDOM_PLAY_FRAMES");
    PlayAtRandom(GetParam(), asked ? std::atoi(asked) : 400);
    if (HasFatalFailure()) return;
    ExpectPlayable();
}

INSTANTIATE_TEST_SUITE_P(, RandomPlay, testing::Range(0, ScenesInTheBuild()),
                         [](const auto& scene) { return fmt::format("Scene{:02}", scene.param); });

bool AnyButterfly(std::initializer_list<BoidState> states) {
    return TovoBoid::Inst && std::ranges::any_of(TovoBoid::Inst->Butterflies(), [&](const Swarmy& butterfly) {
               return std::ranges::find(states, butterfly.State()) != states.end();
           });
}

/// Something that takes a while, which a load may cut short, and the way to it in its scene.
struct Moment {
    const char* name;
    int scene;
    /// A route to play; the scene's own when empty.
    std::string_view route;
    bool (*isGoingOn)();
};

// The swarm is drawn into a pipe while the player's trip begins, and then flies through.
const Moment Moments[] = {
    {"PipeWarp", 6, "", [] { return SwarmWarp::Warping && AnyButterfly({BoidState::ToPipe}); }},
    {"SwarmInAPipe", 6, "",
     [] {
         return AnyButterfly({BoidState::IntoPipe, BoidState::OutOfPipe}) && !AnyButterfly({BoidState::ToPipe});
     }},
    // Butterflies of her swarm wait inactive only until they pour out at the start.
    {"LevelEntry", 8, "", [] { return PlayerController::isSwarm && AnyButterfly({BoidState::Inactive}); }},
    {"FlyingJump", BuildIndex::FirstLevel, "",
     [] {
         const Ref<PlayerController> heroine = SceneObject::FindComponent<PlayerController>();
         return heroine && heroine->playerJumpingVariables->flying->Value;
     }},
    // A new game: past the title's first page, the first entry leads to the brightness screen.
    {"TitleMenuTransition", BuildIndex::Title, "wait 2\npress choose\nwait 1\npress choose\nwait 3",
     [] { return Scenes::ActiveIndex() == BuildIndex::Title && Harness::Find("Level Change").IsActive(); }},
    {"AutoWalk", BuildIndex::Intro, "", [] { return PlayerAutoWalk::IsWalking(); }},
};

/// Ends a route once the load has been asked for.
struct Interrupted {};

enum class Next { SameScene, NextScene };

/// A moment of `Moments`, and the scene that is loaded in its midst.
class LoadInTheMiddle : public RandomGame, public testing::WithParamInterface<std::tuple<int, Next>> {
protected:
    LoadInTheMiddle() : RandomGame(std::get<0>(GetParam())) {}

    /// Plays the route until the moment has come and a load has been asked for in its course; false if it never came.
    bool InterruptWithLoad(const Moment& moment, int destination) {
        const Route route = moment.route.empty() ? Route::Of(Scenes::ActiveName()) : Route(moment.name, moment.route);
        const Route::Hooks hooks{.runFrame = [&] {
            RunFrames(1);
            if (!moment.isGoingOn() || !player.Chance(0.05f)) return;
            Scenes::Load(destination);
            RunFrames(1);
            throw Interrupted{};
        }};
        try {
            route.Play(*this, player.pad, hooks);
        } catch (const Interrupted&) {
            return true;
        }
        return false;
    }
};

TEST_P(LoadInTheMiddle, LeavesAPlayableGame) {
    const auto& [row, next] = GetParam();
    const Moment& moment = Moments[row];
    const int destination = moment.scene + (next == Next::NextScene ? 1 : 0);
    LoadScene(moment.scene);
    ASSERT_TRUE(InterruptWithLoad(moment, destination)) << "the route never came to it";
    EXPECT_EQ(Scenes::ActiveIndex(), destination);
    ExpectUnbroken("right after the load");
    PlayAtRandom(destination, 200);
    if (HasFatalFailure()) return;
    ExpectPlayable();
}

INSTANTIATE_TEST_SUITE_P(, LoadInTheMiddle,
                         testing::Combine(testing::Range(0, CountOf(Moments)),
                                          testing::Values(Next::SameScene, Next::NextScene)),
                         [](const auto& row) {
                             return fmt::format("Of{}_Then{}", Moments[std::get<0>(row.param)].name,
                                                std::get<1>(row.param) == Next::SameScene ? "TheSame" : "TheNext");
                         });

TEST_F(Endurance, LoadingScenesOverAndOverLeaksNothing) {
    const auto visitEveryScene = [&] {
        for (int scene = 0; scene < Scenes::Count(); ++scene) {
            LoadScene(scene);
            RunFrames(2);
            DrawFrame();
            Audio::Render(0.01f);
        }
        LoadScene(BuildIndex::Title);
        RunSeconds(10);  // Sounds fade out.
        DrawFrame();
        Audio::Render(0.01f);
        const Audio::Statistics sound = Audio::GetStatistics();
        return std::map<std::string, int>{{"graphics objects", GpuName::LiveCount()},
                                          {"bodies", Physics::BodyCount()},
                                          {"colliders", Physics::ColliderCount()},
                                          {"sound events", sound.events},
                                          {"sound sources", sound.sources}};
    };
    // What the allocator holds free is no leak: it is handed back before each count, as at every scene load.
    const auto residentMegabytes = [] {
        Memory::ReturnFreed();
        return Memory::ResidentMegabytes();
    };
    const auto counts = visitEveryScene();
    const double megabytes = residentMegabytes();

    // The sanitiser holds on to freed memory, and looks for leaks itself.
    for (int round = 1; round < (Sanitized ? 2 : 5); ++round) EXPECT_EQ(visitEveryScene(), counts);
    if (Sanitized) return;
    EXPECT_LT(residentMegabytes(), 1.05 * megabytes);
}

TEST_F(Endurance, TheSameSeedAndInputGiveTheSameGameInAnotherProcess) {
    std::string hashes;
    RandomPlayer player(*this, 7);
    for (int scene = 0; scene < Scenes::Count(); ++scene) {
        LoadScene(scene);
        std::uint64_t hash = 0;
        for (int frame = 0; frame < 40; ++frame) {
            player.PlayFrame();
            hash = HashOfAllTransforms(hash);
        }
        hashes += fmt::format("scene {}: {:016x}\n", scene, hash);
    }
    if (const char* file = std::getenv("WRITE_HASHES_TO")) {
        ASSERT_TRUE(Files::Replace(file, hashes));
        return;
    }

    // The other process has other addresses, and other rubbish in its fresh memory.
    const std::string file = Files::UserFolder() + "/hashes";
    setenv("WRITE_HASHES_TO", file.c_str(), 1);
    setenv("MALLOC_PERTURB_", "165", 1);
    const testing::TestInfo& self = *testing::UnitTest::GetInstance()->current_test_info();
    const auto other = VelmoraCore::Process::ProcessUtility::RunProcess(
        "/proc/self/exe", fmt::format("--gtest_filter={}.{}", self.test_suite_name(), self.name()));
    EXPECT_EQ(other.ExitCode, 0) << other.ToString();
    EXPECT_EQ(Files::Read(file).value_or(""), hashes);
}

}  // namespace
