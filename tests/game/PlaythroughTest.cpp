/*
 * Plays the whole game by pad in four processes that share one user folder, so a later sitting has
 * what the game saved there to go on from. The first starts a new game and the others continue it,
 * each until its last scene begins. Their order matters, and the first that fails stops the rest.
 * The final sitting ends back at the title, where the saved progress is checked.
 */
#include <unistd.h>

#include <filesystem>

#include "core/storage/ValueStore.h"
#include "engine/assets/Scenes.h"
#include "engine/platform/Files.h"
#include "game/flow/SavingAndLoading.h"
#include "game/flow/Trophies.h"
#include "harness/Apart.h"
#include "harness/Devices.h"
#include "harness/Route.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

constexpr int Title = 0;

constexpr std::string_view NewGame = R"(
    wait 2
    press choose
    wait 1
    press choose
    wait 1
    press choose
    wait 0.5
    press right
    wait 0.5
    press choose
    wait until scene 1)";

constexpr std::string_view Continue = R"(
    wait 2
    press choose
    wait 1
    press choose
    wait until not scene 0)";

/// One run of the program: from the title, through the scenes by their routes, until `lastScene` begins.
class Sitting {
public:
    Sitting(const std::string& userFolder, std::string_view menu, int lastScene) {
        Files::SetUserFolder(userFolder);
        game.Start(Title);
        Route("title", menu).Play(game, pad);
        // With Title as the last scene this does not end at once, since the Continue menu waits
        // until scene 0 has been left.
        while (Scenes::ActiveIndex() != lastScene) {
            const int playing = Scenes::ActiveIndex();
            Route::Of(Scenes::ActiveName()).Play(game, pad);
            if (Scenes::ActiveIndex() == playing)
                throw Error("the route of " + Scenes::ActiveName() + " leads nowhere");
        }
        game.RunSeconds(2);
    }

    ~Sitting() {
        for (const std::string& error : game.TakeErrors()) ADD_FAILURE() << "logged: " << error;
    }

    Harness game{Harness::Scope::Game};
    VirtualPad pad;
};

/// False if `play` failed in its process.
bool InNewProcess(const std::function<void()>& play) {
    // Failures are counted inside the new process and come back as one bool. An exception is
    // turned into a failure first, and no result at all counts as failed.
    return InProcessOfItsOwn([&] {
               try {
                   play();
               } catch (const std::exception& error) {
                   ADD_FAILURE() << error.what();
               }
               return !testing::Test::HasFailure();
           })
        .value_or(false);
}

void ExpectTheGameIsFinished(Sitting& sitting) {
    EXPECT_EQ(SavingAndLoading::SavedLevel(), 35);
    EXPECT_TRUE(SavingAndLoading::WatchedCredits());

    const Trophies::SavedTrophies saved = SavingAndLoading::SavedTrophies();
    // ASSERT leaves the function here when there is no list, before the lines below dereference
    // it.
    ASSERT_TRUE(saved.Trophies());
    EXPECT_EQ(saved.Trophies()->size(), 7u);
    for (const auto& trophy : *saved.Trophies()) EXPECT_EQ(trophy->Progress(), trophy->ProgressMax()) << trophy->Name();

    Route("title", "press choose\nwait 1").Play(sitting.game, sitting.pad);
    EXPECT_TRUE(Harness::Find("Concert").IsActive());
}

}  // namespace

TEST(Playthrough, FromTheTitleToTheCreditsByPadAloneWithABreakInEachWorld) {
    const std::string folder = testing::TempDir() + "lanternwing-playthrough-" + std::to_string(getpid());
    const bool finished = InNewProcess([&] { Sitting(folder, NewGame, 6); }) &&
                          InNewProcess([&] { Sitting(folder, Continue, 12); }) &&
                          InNewProcess([&] { Sitting(folder, Continue, 24); }) && InNewProcess([&] {
                              // Named, unlike the sittings above, so that its game still exists
                              // for the checks.
                              Sitting last(folder, Continue, Title);
                              ExpectTheGameIsFinished(last);
                          });
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(finished);
}
