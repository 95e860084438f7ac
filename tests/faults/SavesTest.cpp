/*
 * Checks what saves leave on disk when an operation fails, the process dies, the disk refuses
 * writes for a while or the stored file cannot be read. The first two cases save numbered states
 * through either backend, then reread the disk to learn which number it holds. The last two drive
 * the game and compare its log and saved level with preferences.json. A fault lasts as long as its
 * FaultyDisk object.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "core/storage/SwitchPreferencesStorage.h"
#include "core/storage/SwitchSaveManager.h"
#include "engine/math/Random.h"
#include "engine/platform/Files.h"
#include "engine/platform/Memory.h"
#include "engine/types/Json.h"
#include "game/flow/BuildIndex.h"
#include "game/flow/Save.h"
#include "game/flow/SavingAndLoading.h"
#include "support/FaultyDisk.h"
#include "support/Fixtures.h"
#include "support/Restart.h"
#include "support/UnreadableFiles.h"

using namespace engine;
using namespace VelmoraCore::Persistence;
using Operation = FaultyDisk::Operation;

namespace {

enum class Backend { Preferences, ConsoleFile };

/// A state is some kilobytes in several entries, all made from one number.
class Saving : public EngineTest, public testing::WithParamInterface<Backend> {
protected:
    // Lower than any number the tests save, so a torn state also fails the check that states only
    // grow.
    static constexpr int Torn = -1;

    bool SaveState(int number) {
        Store().SetInt("number", number);
        for (const char* key : Keys) Store().SetString(key, Filling(number));
        return Store().Save();
    }

    /// Forgets what is in memory, as a new process would, and reads the disk.
    int StateAtNextStart() {
        RereadPreferences();
        SwitchSaveManager::LoadData();

        // Entries from two different saves never pass as one state: with number 2, each key must
        // hold 900 times 'c', while state 1 wrote 800 times 'b'. A missing number reads as Torn.
        const int number = Store().GetInt("number", Torn);
        const auto isWhole = [&](const char* key) { return Store().GetString(key) == Filling(number); };
        return std::ranges::all_of(Keys, isWhole) ? number : Torn;
    }

private:
    static constexpr const char* Keys[] = {"a", "m", "z"};

    static std::string Filling(int number) { return std::string(700 + number % 7 * 100, 'a' + number % 26); }
    Storage& Store() { return GetParam() == Backend::Preferences ? static_cast<Storage&>(preferences) : console; }

    PreferencesStorage preferences{DataLocality::Roaming};
    Platforms::NintendoSwitch::SwitchPreferencesStorage console{DataLocality::Roaming};
};

TEST_P(Saving, WhicheverOperationFailsTheDiskHoldsWhatTheResultSays) {
    int refusals = 0;
    // Each pass fails one operation of the second save. If a save makes 10 operations, passes 0 to
    // 9 each hit one, and pass 10 counts only 10, meets no fault and ends the loop.
    for (int failing = 0;; ++failing) {
        ASSERT_TRUE(SaveState(1));
        int operations = 0;
        const bool saved = [&] {
            const FaultyDisk disk([&](Operation) { return operations++ == failing ? EIO : 0; });
            return SaveState(2);
        }();
        EXPECT_EQ(StateAtNextStart(), saved ? 2 : 1) << "operation " << failing;
        refusals += !saved;
        if (operations <= failing) break;
    }
    EXPECT_GE(refusals, 9) << "the open, five blocks or more, the sync, the close and the rename";
}

TEST_P(Saving, AProcessKilledWhileItSavesLeavesAWholeState) {
    ASSERT_TRUE(SaveState(0));
    Random random(1);
    int state = 0;
    for (int kills = 0; kills < 40; ++kills) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            const FaultyDisk inBlocks([](Operation) { return 0; });
            // Only the child's copy of the state advances; the parent learns the number from the
            // disk.
            SaveState(++state);
            close(ready[1]);
            while (SaveState(++state)) {
            }
            // Reached only when a save fails; the parent then finds an exit instead of a signal
            // and fails.
            _exit(1);
        }
        // The read below sees the end of the pipe only once every write end is closed, the
        // parent's own included.
        close(ready[1]);
        char nothing = 0;
        ASSERT_EQ(read(ready[0], &nothing, 1), 0);
        close(ready[0]);

        usleep(random.RangeInt(0, 5000));
        kill(saver, SIGKILL);
        int status = 0;
        waitpid(saver, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const int before = std::exchange(state, StateAtNextStart());
        ASSERT_GT(state, before);
    }
}

INSTANTIATE_TEST_SUITE_P(, Saving, testing::Values(Backend::Preferences, Backend::ConsoleFile), [](const auto& row) {
    return row.param == Backend::Preferences ? "Preferences" : "ConsoleFile";
});

using UnwritableDisk = GameTest;

TEST_F(UnwritableDisk, TheGamePlaysOnWarnsOnceAndSavesWhenItCan) {
    // Reads the file itself, so a level held only in memory does not count; no entry gives 0.
    const auto savedLevel = [] {
        const std::string file = Files::Read(Files::UserFolder() + "/preferences.json").value_or("{}");
        const Json store = Json::Parse(file);
        return store.Find("Roaming/SavedLevel") ? std::stoi(store.Find("Roaming/SavedLevel")->AsText()) : 0;
    };
    const auto isWarning = [](const std::string& line) { return line.find("cannot be written") != line.npos; };
    frameTime = 1.0f / 3;
    LoadScene(BuildIndex::Title);
    RunFrames(1);

    int level = BuildIndex::FirstLevel;
    // The first fault hits the writes, the second the opening of the file. Each round expects its
    // own warning, so the successful save between them must let the game warn again.
    for (const auto& fault : {std::pair{Operation::Write, ENOSPC}, {Operation::OpenToWrite, EROFS}}) {
        const int before = savedLevel();
        logLines.clear();
        {
            const FaultyDisk disk([&](Operation operation) { return operation == fault.first ? fault.second : 0; });
            for (int load = 0; load < 3; ++load) {
                LoadScene(level);
                RunFrames(2);
            }
        }
        EXPECT_EQ(SavingAndLoading::SavedLevel(), level);
        EXPECT_EQ(savedLevel(), before);
        EXPECT_EQ(std::ranges::count_if(logLines, isWarning), 1);
        // The test does not set the level again: the refused save must be retried once the fault
        // is gone.
        EXPECT_TRUE(RunUntil([&] { return savedLevel() == level; }, Save::SaveInterval + 1));
        ++level;
    }
}

class UnreadableStore : public GameTest, public testing::WithParamInterface<UnreadableFile> {
protected:
    UnreadableStore() { CapMemory(); }
};

TEST_P(UnreadableStore, TheGameStartsFreshWithOneWarningAndItsUsualMemoryAndKeepsTheFileAside) {
    const std::string path = Files::UserFolder() + "/preferences.json";
    GetParam().plant(path);
    // Taken before the game starts: a rename keeps the inode, while a copy would have a new one.
    const ino_t planted = Inode(path);
    LoadScene(BuildIndex::Title);
    RunFrames(30);

    const auto isAboutTheStore = [&](const std::string& line) { return line.find(path) != line.npos; };
    EXPECT_EQ(std::ranges::count_if(logLines, isAboutTheStore), 1);
    EXPECT_TRUE(Logged(fmt::format("{} cannot be read ({}); it is kept as {}.damaged", path, GetParam().why, path)));
    EXPECT_LT(Memory::PeakResidentMegabytes(), MemoryLimitMegabytes);
    EXPECT_EQ(Inode(path + ".damaged"), planted) << "renamed, not copied";

    EXPECT_EQ(SavingAndLoading::SavedLevel(), 0);
    SavingAndLoading::SetSavedLevel(4);
    Quit();
    // The status is that of the path itself, so a link there fails even if it leads to a regular
    // file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    EXPECT_NE(Files::Read(path).value_or("").find(R"("Roaming/SavedLevel": "4")"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(, UnreadableStore, testing::ValuesIn(UnreadableFiles),
                         [](const auto& row) { return row.param.name; });

}  // namespace
