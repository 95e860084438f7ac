/*
 * Puts obstacles in the way of saving the preferences and checks that neither the settings nor the
 * old contents are lost. Each test prepares the disk before its first call to Preferences, as that
 * call is what reads the file. The settings wait in memory, so a later Flush can still write them
 * once the obstacle is gone.
 */
#include <filesystem>
#include <fstream>

#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "support/FaultyDisk.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

struct PreferenceStore : EngineTest {
    const std::string path = Files::UserFolder() + "/preferences.json";
};

}  // namespace

TEST_F(PreferenceStore, AFailedFlushSaysSoAndKeepsTheOldFileUntilItCanWrite) {
    ASSERT_TRUE(Files::Replace(path, R"({"level": "3", "count": 7})"));
    EXPECT_EQ(Preferences::Get("count"), "7");

    // A folder in the place of the temporary file makes the write fail.
    std::filesystem::create_directory(path + ".new");
    Preferences::Set("level", "4");
    EXPECT_FALSE(Preferences::Flush());
    EXPECT_FALSE(Preferences::Flush());
    // Two failures in a row are reported once.
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_EQ(Files::Read(path), R"({"level": "3", "count": 7})");

    std::filesystem::remove(path + ".new");
    EXPECT_TRUE(Preferences::Flush());
    EXPECT_NE(Files::Read(path)->find(R"("level": "4")"), std::string::npos);
}

TEST_F(PreferenceStore, AFileThatCannotBeParsedIsMovedAside) {
    ASSERT_TRUE(Files::Replace(path, R"({"level": "3)"));
    // The first name for a damaged file is taken, so the next one gets a number and "older"
    // survives.
    ASSERT_TRUE(Files::Replace(path + ".damaged", "older"));
    EXPECT_FALSE(Preferences::Has("level"));
    Preferences::Set("level", "1");
    EXPECT_TRUE(Preferences::Flush());

    EXPECT_TRUE(Logged("cannot be read"));
    EXPECT_EQ(Files::Read(path + ".damaged"), "older");
    EXPECT_EQ(Files::Read(path + ".damaged2"), R"({"level": "3)");
}

TEST_F(PreferenceStore, AFolderThatCannotBeMovedAsideIsLeftWholeWithOneWarningAndTheSettingsWait) {
    std::filesystem::create_directory(path);
    std::ofstream(path + "/notes") << "the player's own";
    {
        // Renames fail while this object lives; an answer of 0 lets the other operations through.
        const FaultyDisk overlay(
            [](FaultyDisk::Operation operation) { return operation == FaultyDisk::Operation::Rename ? EXDEV : 0; });
        Preferences::Set("level", "4");
        EXPECT_FALSE(Preferences::Flush());
        EXPECT_FALSE(Preferences::Flush());
        EXPECT_EQ(Files::Read(path + "/notes"), "the player's own");
    }
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_TRUE(Logged("(not a regular file) nor moved aside"));

    EXPECT_TRUE(Preferences::Flush());
    // The folder moves with its contents, which makes room for the file.
    EXPECT_EQ(Files::Read(path + ".damaged/notes"), "the player's own");
    EXPECT_NE(Files::Read(path).value_or("").find(R"("level": "4")"), std::string::npos);
}
