/*
 * Pins down how settings are stored as text or bytes, and what the storages and the typed
 * ValueStore do when a read, write, flush or delete goes wrong. The Storing tests share one
 * fixture with a new temporary user folder, two storages over it and a third that fails on demand.
 * Many of them write through one layer and read through another, such as raw preference text or
 * the save file's bytes, so that the format itself is checked. The later tests cover storages that
 * refuse writes, and INI text.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "core/storage/INI.h"
#include "core/storage/MemoryStorage.h"
#include "core/storage/ReadOnlyStorage.h"
#include "core/storage/StorageErrors.h"
#include "core/storage/SwitchPreferencesStorage.h"
#include "core/storage/SwitchSaveManager.h"
#include "core/storage/ValueStore.h"
#include "core/text/NumberFormat.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/types/Serializer.h"
#include "support/Fixtures.h"
#include "support/UnreadableFiles.h"

using namespace engine;
using namespace std::string_literals;
using namespace VelmoraCore::Persistence;
using Platforms::NintendoSwitch::SwitchPreferencesStorage;
using testing::ElementsAre;

namespace {

enum class Mood { Calm, Wild };

void Describe(TypeBuilder<Mood>& type) { type.Values({{"Calm", Mood::Calm}, {"Wild", Mood::Wild}}); }

struct Lamps {
    std::vector<int> found;

    static void Describe(TypeBuilder<Lamps>& type) { type.Field("found", &Lamps::found); }
    // Lets whole Lamps values be compared in the assertions.
    bool operator==(const Lamps&) const = default;
};

/// The preference store, on a device that can be made to fail.
struct FlakyStorage : PreferencesStorage {
    std::string refusedKey;
    bool refuseDeletes = false, refuseFlushes = false;

    FlakyStorage() : PreferencesStorage("") {}

    bool SetStringInternal(std::string_view key, std::string_view value) override {
        // A refused key never reaches the base class. The list of keys is written through this
        // method too, so refusing "__KEYS" fails the registry and not the value.
        return key != refusedKey && PreferencesStorage::SetStringInternal(key, value);
    }
    bool TryDeleteKeyInternal(std::string_view key) override {
        return !refuseDeletes && PreferencesStorage::TryDeleteKeyInternal(key);
    }
    // Only reports a result and never calls the base, so saving through this storage flushes
    // nothing.
    bool SaveInternal() override { return !refuseFlushes; }
};

/// A user folder and no engine, so that the process can fork.
class Storing : public testing::Test {
protected:
    // mkdtemp replaces the X's in place, so folder holds the real name from here on. Members are
    // initialised before this body runs, so the storages are constructed before the user folder is
    // set.
    Storing() { Files::SetUserFolder(mkdtemp(folder.data())); }
    ~Storing() override { std::filesystem::remove_all(folder); }

    std::string SaveFile() const { return folder + "/SavesDir/zvk_save.sf"; }

    // mkdtemp requires the name to end in six X's.
    std::string folder = testing::TempDir() + "lanternwing-XXXXXX";
    PreferencesStorage roaming{DataLocality::Roaming};
    SwitchPreferencesStorage console{DataLocality::Roaming};
    FlakyStorage flaky;
};

TEST_F(Storing, NumbersHaveOneStoredFormWhateverTheCulture) {
    // A decimal comma is current for the whole test, yet floats must be stored with a point and
    // "1,5" must not parse.
    VelmoraCore::Text::NumberFormat::SetCurrent({",", "."});
    // Seven significant digits are kept, so 12345678 becomes 1.234568E+07 while 1234567 stays
    // plain. On the small side, 0.0001 is still written out and 0.00001 takes an exponent.
    for (auto [number, text] : {std::pair{0.57f, "0.57"},
                                {-12.25f, "-12.25"},
                                {0.0001f, "0.0001"},
                                {0.00001f, "1E-05"},
                                {1234567.f, "1234567"},
                                {12345678.f, "1.234568E+07"}}) {
        roaming.SetFloat("k", number);
        EXPECT_EQ(roaming.GetString("k"), text);
    }

    struct Row {
        const char* text;
        int asInt;
        float asFloat;
    };
    // Here -1 is the default that comes back when the text does not parse. 3000000000 is above the
    // int maximum of 2147483647 but fits a float, and 1e39 is too large even for a float. Blanks
    // around a number and a single plus sign are accepted.
    for (auto [text, asInt, asFloat] : {Row{" 42 ", 42, 42},
                                        {"+7", 7, 7},
                                        {"+-7", -1, -1},
                                        {"1e3", -1, 1000},
                                        {"1,5", -1, -1},
                                        {"0x10", -1, -1},
                                        {"", -1, -1},
                                        {"inf", -1, -1},
                                        {"3000000000", -1, 3e9f},
                                        {"1e39", -1, -1}}) {
        roaming.SetString("k", text);
        EXPECT_EQ(roaming.GetInt("k", -1), asInt) << text;
        EXPECT_EQ(roaming.GetFloat("k", -1), asFloat) << text;
    }
}

TEST_F(Storing, TheRegistryTellsAKeyFromALongerOne) {
    // Volume is set twice but listed once, in its first place. It is also the start of VolumeDamp,
    // so a plain text search for it in the joined list would hit the wrong entry.
    for (const char* key : {"VolumeDamp", "Volume", "Gamma", "Volume"}) roaming.SetInt(key, 5);
    EXPECT_EQ(Preferences::Get("Roaming/__KEYS"), "___VolumeDamp___Volume___Gamma");
    EXPECT_TRUE(roaming.TryDeleteKey("Volume"));
    EXPECT_THAT(roaming.GetKeys(), ElementsAre("VolumeDamp", "Gamma"));

    // The copy is made through a temporary object and read through Instance(), so session contents
    // are shared between objects.
    SessionStorage().CopyFrom(roaming);
    EXPECT_EQ(SessionStorage::Instance().GetInt("Gamma"), 5);

    // The two localities do not see each other's keys, but DeleteAll on one clears the other as
    // well.
    PreferencesStorage local(DataLocality::Local);
    EXPECT_FALSE(local.HasKey("Gamma"));
    local.DeleteAll();
    EXPECT_FALSE(roaming.HasKey("Gamma"));
}

TEST_F(Storing, AFailedWriteOfTheValueOrOfTheRegistryIsAFailure) {
    flaky.refusedKey = "a";
    EXPECT_FALSE(flaky.SetInt("a", 1));
    EXPECT_TRUE(flaky.SetInt("b", 1));
    // The key whose value was refused was not registered either.
    EXPECT_THAT(flaky.GetKeys(), ElementsAre("b"));

    // With the registry refused, adding a key and deleting one both fail, since each has to
    // rewrite the list.
    flaky.refusedKey = "__KEYS";
    EXPECT_FALSE(flaky.SetInt("c", 1));
    EXPECT_FALSE(flaky.TryDeleteKey("b"));
}

TEST_F(Storing, WhatOneProcessSavesTheNextReads) {
    // Runs in the child process of the exit assertion. _exit skips destructors, so the child does
    // not remove the folder, and each Save must have put its data on disk by itself. The parent's
    // memory is untouched by the child, so what it reads afterwards comes from the files.
    const auto saveAndExit = [&] {
        const bool saved = ValueStore<int>("Volume", roaming).Save(5) && ValueStore<bool>("On", roaming).Save(true) &&
                           ValueStore<float>("Damp", roaming).Save(-0.567f) &&
                           ValueStore<Mood>("Mood", roaming).Save(Mood::Wild) &&
                           ValueStore<Lamps>("Lamps", roaming).Save({{3, 4}}) &&
                           ValueStore<std::string>("Language", "en", console).Save("zh");
        _exit(saved ? 0 : 1);
    };
    ASSERT_EXIT(saveAndExit(), testing::ExitedWithCode(0), "");

    EXPECT_EQ(ValueStore<int>("Volume", roaming).Value(), 5);
    EXPECT_TRUE(ValueStore<bool>("On", roaming).Value());
    // Two decimals are kept by cutting, not rounding: -0.567 gives -0.56, where rounding would
    // give -0.57.
    EXPECT_EQ(ValueStore<float>("Damp", roaming).Value(), -0.56f);
    EXPECT_EQ(ValueStore<Mood>("Mood", roaming).Value(), Mood::Wild);
    EXPECT_THAT(ValueStore<Lamps>("Lamps", roaming).Value().found, ElementsAre(3, 4));
    EXPECT_EQ(ValueStore<std::string>("Language", "en", console).Value(), "zh");
    // An enum is stored by its name and a described struct as JSON.
    EXPECT_EQ(roaming.GetString("Mood") + roaming.GetString("Lamps"), R"(Wild{"found":[3,4]})");
}

TEST_F(Storing, UnusableTextGivesTheDefault) {
    // Each text is unusable for all three types. "wild" differs from the enum name only in case,
    // and the list with one bad element is rejected whole instead of yielding the 1.
    for (const char* text : {"", "true", "wild", "99999999999", R"({"found":[1,"x"]})"}) {
        roaming.SetString("k", text);
        EXPECT_TRUE(ValueStore<bool>("k", true, roaming).Value()) << text;
        // The key exists, but text that cannot be parsed does not count as a saved value.
        EXPECT_FALSE(ValueStore<Mood>("k", roaming).HasSavedValue()) << text;
        EXPECT_EQ(ValueStore<Lamps>("k", Lamps{{9}}, roaming).Value(), Lamps{{9}}) << text;
    }
}

TEST_F(Storing, AValueRaisesItsEventsAndStoresItsDefaultOnlyIfAsked) {
    ValueStore<int> volume("Volume", 3, {.AutoSave = true, .Storage = &roaming});
    std::string heard;
    volume.OnValueChanged() += [&](int value) { heard += "changed" + std::to_string(value); };
    volume.OnValueSaved() += [&](int value) { heard += "saved" + std::to_string(value); };
    volume.OnValueChangedOrSaved() += [&] { heard += "."; };

    // The value is 3 already, so no event is raised.
    volume.SetValue(3);
    // The object must have the exact type; a float of 4 is not converted to an int.
    EXPECT_FALSE(volume.SetValueAsObject(Value::Of(4.0f)));
    EXPECT_TRUE(volume.SetValueAsObject(Value::Of(4)));
    // AutoSave makes the save follow the change at once. The combined event fires after each of
    // the two, which gives "changed4" "." "saved4" ".".
    EXPECT_EQ(heard, "changed4.saved4.");
    EXPECT_EQ(volume.ToString(), "[Volume] [Value: 4] [Default: 3]");

    volume.ResetToDefaultValue(false);
    EXPECT_FALSE(roaming.HasKey("Volume"));
    // The final true asks for the default to be stored. Without it, saving a default leaves no
    // key.
    ValueStore<int>("Volume", 3, roaming, true).Save();
    EXPECT_EQ(roaming.GetInt("Volume"), 3);
}

TEST_F(Storing, AValueChangedAndChangedBackIsCleanAndWritesNothing) {
    roaming.SetInt("Level", 2);
    ValueStore<int> level("Level", roaming);
    roaming.SetInt("Level", 99);  // What a write would overwrite.
    // The saved value was remembered as 2 when level was constructed. Going back to 2 is therefore
    // clean, even though the storage says 99 by now.
    level.SetValue(7);
    EXPECT_TRUE(level.DiffersFromSavedValue());
    level.SetValue(2);
    EXPECT_FALSE(level.DiffersFromSavedValue());
    EXPECT_TRUE(level.SaveIfDirty()) << "nothing to write is no failure";
    EXPECT_EQ(roaming.GetInt("Level"), 99);
}

TEST_F(Storing, AValueStaysDirtyUntilASaveSucceeds) {
    ValueStore<int> level("Level", flaky);
    int saves = 0;
    level.OnValueSaved() += [&](int) { ++saves; };
    // Expects the caller to have set one failure on flaky. The first save must fail and leave the
    // value dirty; the retry must store it and raise exactly one saved event.
    const auto failsOnceThenSaves = [&](int value) {
        const int before = saves;
        EXPECT_FALSE(level.Save(value));
        EXPECT_TRUE(level.DiffersFromSavedValue());
        // Clears the failure by assigning in place, so level goes on using the same storage
        // object.
        flaky = {};
        EXPECT_TRUE(level.SaveIfDirty());
        EXPECT_EQ(flaky.GetInt("Level"), value);
        EXPECT_EQ(saves, before + 1);
    };
    flaky.refusedKey = "Level";
    failsOnceThenSaves(1);
    flaky.refuseFlushes = true;
    failsOnceThenSaves(2);
    // 0 is the default, so saving it deletes the key instead of writing it. The 2 saved just
    // before makes sure there is a key to delete.
    flaky.refuseDeletes = true;
    failsOnceThenSaves(0);

    // The store now holds a 9 that the next flush would write.
    flaky.refuseFlushes = true;
    level.Save(9);
    level.ResetToSavedValue();
    // Resetting the value does not undo the 9 in the store. If level counted as clean, SaveIfDirty
    // would write nothing and the 9 would stay.
    EXPECT_TRUE(level.DiffersFromSavedValue());
}

TEST_F(Storing, ASerializedStorageKeepsItsOrderAndTheLaterOfTwoEntries) {
    const auto storage = Serializer::FromJson<SerializableStorage>(
        R"({"internalStorage": [{"key": "b", "value": "1"}, {"key": "a", "value": "2"}, {"key": "b", "value": "3"}]})");
    // b is given twice: it keeps its first position and takes the later value, 3.
    EXPECT_EQ(Serializer::ToJson(storage), R"({"internalStorage":[{"key":"b","value":"3"},{"key":"a","value":"2"}]})");
}

TEST_F(Storing, TheConsoleFileHasItsByteLayout) {
    const std::string longText(200, 'x');
    SwitchSaveManager::SetString("s", longText);
    SwitchSaveManager::SetFloat("f", 1);
    SwitchSaveManager::SetInt("i", -2);
    SwitchSaveManager::Save();
    // Three 32-bit little-endian counts come first, for ints, floats and strings, then the entries
    // in that order. Each name has its length in front. -2 is FE FF FF FF and 1.0f is 00 00 80 3F.
    // String lengths use seven bits per byte, low bits first, with the top bit meaning that more
    // follows: 200 is 72 + 128 (C8), then 1.
    EXPECT_EQ(Files::Read(SaveFile()),
              "\1\0\0\0\1\0\0\0\1\0\0\0\1i\xFE\xFF\xFF\xFF\1f\0\0\x80\x3F\1s\xC8\1"s + longText);

    SwitchSaveManager::LoadData();
    EXPECT_EQ(SwitchSaveManager::GetInt("i"), -2);
    EXPECT_EQ(SwitchSaveManager::GetFloat("f"), 1);
    EXPECT_EQ(SwitchSaveManager::GetString("s"), longText);

    SwitchSaveManager::DeleteAll();
    // DeleteAll writes the file without a separate Save. An empty file is three zero counts of
    // four bytes.
    EXPECT_EQ(Files::Read(SaveFile()), std::string(12, '\0'));
}

TEST_F(Storing, AConsoleWriteBeforeAnyReadKeepsTheFilesEntries) {
    // Holds no ints, no floats and one string. 0E is 14, the length of "Roaming/Volume". An octal
    // escape ends after three digits, so \0015 is the length 1 followed by the character 5.
    ASSERT_TRUE(Files::Replace(SaveFile(), "\0\0\0\0\0\0\0\0\1\0\0\0\x0ERoaming/Volume\0015"s));
    // The file has not been read yet. It must be loaded before this write, or saving would drop
    // Volume.
    EXPECT_TRUE(console.SetInt("Gamma", 2));
    EXPECT_EQ(console.GetInt("Volume"), 5);
    EXPECT_EQ(console.GetInt("Gamma"), 2);
}

TEST_F(Storing, ADamagedConsoleFileIsKeptAsideWithTheEntriesBeforeTheDamage) {
    // Both are the int and float counts only; the string count has to follow. The s suffix keeps
    // the zero bytes, which would otherwise end the literal.
    const std::string noNumbers(8, '\0'), oneInt = "\1\0\0\0\0\0\0\0"s;
    // Each row pairs the file's bytes with a key that must survive, or null where none is checked.
    const std::pair<std::string, const char*> rows[] = {
        {"\0\0\0"s, nullptr},
        {noNumbers + "\xFF\xFF\xFF\x7F", nullptr},
        {noNumbers + "\xFF\xFF\xFF\xFF", nullptr},
        {noNumbers + "\1\0\0\0\xFF\xFF\xFF\xFF\x07"s, nullptr},
        {noNumbers + "\1\0\0\0\x80\x80\x80\x80\x80\x80"s, nullptr},
        {noNumbers + "\2\0\0\0\1a\1x\1b\5y"s, "a"},
        // Counts larger than the file: what there is of the tables is read.
        {oneInt + "\xFF\xFF\xFF\x7F" + "\1i\7\0\0\0"s, "i"},
        {"\xFF\xFF\xFF\x7F\0\0\0\0\0\0\0\0\1i\7\0\0\0\1j\7"s, "i"},
    };
    for (const auto& [damaged, kept] : rows) {
        ASSERT_TRUE(Files::Replace(SaveFile(), damaged));
        // Loading throws but still keeps the entries read before the damage.
        EXPECT_THROW(SwitchSaveManager::LoadData(), DataError);
        if (kept) {
            EXPECT_TRUE(SwitchSaveManager::HasKey(kept)) << testing::PrintToString(damaged);
        }
        // The save moves the damaged file aside and writes a new one from the kept entries.
        EXPECT_TRUE(console.Save());
        EXPECT_EQ(Files::Read(SaveFile() + ".damaged"), damaged);
        std::filesystem::remove(SaveFile() + ".damaged");
    }
    // Reads the file left by the last row's save, so the last row must be one that keeps i.
    SwitchSaveManager::LoadData();
    EXPECT_EQ(SwitchSaveManager::GetInt("i"), 7) << "the save after the damage keeps what was read";
}

TEST_F(Storing, AConsoleFileThatIsNoSmallFileIsKeptAsideUnread) {
    CapMemory();
    std::filesystem::create_directories(folder + "/SavesDir");
    for (const UnreadableFile& file : UnreadableFiles) {
        SCOPED_TRACE(file.name);
        // The previous round's save left a new file here, which would be in the way of the next
        // plant.
        std::filesystem::remove(SaveFile());
        file.plant(SaveFile());
        // A rename keeps the inode, whereas a copy would get a new one.
        const ino_t planted = Inode(SaveFile());
        EXPECT_THAT([] { SwitchSaveManager::LoadData(); },
                    testing::ThrowsMessage<IOError>(testing::HasSubstr(file.why)));
        EXPECT_TRUE(console.Save());
        EXPECT_EQ(Inode(SaveFile() + ".damaged"), planted) << "renamed, not copied";
        EXPECT_EQ(Files::Read(SaveFile()), std::string(12, '\0'));
        // Unlike remove, remove_all also deletes a directory that is not empty.
        std::filesystem::remove_all(SaveFile() + ".damaged");
    }
}

using ReadOnlyStorage = EngineTest;

TEST_F(ReadOnlyStorage, DeliveredTextIsReadAndNeverWritten) {
    Storage &resources = ResourcesStorage::GetStorage(), &packaged = PackagedFileStorage::GetStorage();
    // "Storage" is the default folder, and asking twice for one folder gives the same object.
    EXPECT_EQ(&resources, &ResourcesStorage::GetStorage("Storage"));
    EXPECT_FALSE(resources.SetString("Greeting", "bye"));
    EXPECT_TRUE(TookError({"Tried to write to file Storage/Greeting.txt"}));
    EXPECT_FALSE(packaged.TryDeleteKey("Volume"));
    EXPECT_TRUE(TookError({"Tried to delete file Storage/Volume.txt"}));
    // Single writes and deletes return false and log an error, but deleting everything throws.
    EXPECT_THROW(packaged.DeleteAll(), NotImplementedError);

    EXPECT_EQ(resources.GetString("Greeting"), "hello");
    EXPECT_EQ(packaged.GetInt("Volume"), 7);
    EXPECT_FALSE(resources.HasKey("Volume") || packaged.HasKey("Greeting"));

    using enum PackagedFileStorage::Search;
    // TopLevel leaves out the file in deep, which the search below reaches through AllFolders.
    EXPECT_THAT(PackagedFileStorage::ListFiles("Storage", "*.txt", TopLevel), ElementsAre("Storage/Volume.txt"));
    EXPECT_THAT(PackagedFileStorage::ListFiles("Storage", "O*", AllFolders), ElementsAre("Storage/deep/Other.txt"));
}

TEST_F(ReadOnlyStorage, AnEnumSetSkipsWhatItDoesNotKnow) {
    struct Served : RemoteSettingsStorage {
        // The comma operator assigns the text and then returns true.
        bool TryGetStringInternal(std::string_view, std::string& value) override { return value = "wild;;x;0", true; }
    };
    std::set<Mood> moods;
    EXPECT_TRUE(Served().TryGetParsedEnumSet("k", moods));
    // "wild" matches regardless of case and "0" is taken as the number of Calm. The empty part and
    // the unknown "x" are skipped without failing the call.
    EXPECT_THAT(moods, ElementsAre(Mood::Calm, Mood::Wild));
    // With no value served, the call fails and also empties the set it was given.
    EXPECT_FALSE(RemoteSettingsStorage().TryGetParsedEnumSet("k", moods));
    EXPECT_TRUE(moods.empty());
}

using IniText = EngineTest;

TEST_F(IniText, ParsesAndWritesSections) {
    INI ini;
    // Mixes all three line endings. Blanks inside the section brackets are trimmed, but those
    // between a value and its comment stay part of the value.
    ini.ParseINI("größe=1\r\n[Unused]\r[ Video2 ] # note\n\nb = high quality  ; comment");
    // Without a section name the key goes to the unnamed section, not to Video2, the last one
    // parsed.
    EXPECT_TRUE(ini.SetKey("key_1", "-5"));
    EXPECT_EQ(ini.Get("b", "Video2"), "high quality  ");
    EXPECT_EQ(ini.Get("b"), std::nullopt);
    EXPECT_THAT(ini.GetKeys(), ElementsAre("größe", "key_1"));
    // The unnamed section is written first, and Unused disappears because it has no keys.
    EXPECT_EQ(ini.ToINIString(), "größe = 1\nkey_1 = -5\n\n[Video2]\nb = high quality  \n");
}

TEST_F(IniText, LogsAndSkipsWhatItCannotTake) {
    INI ini;
    // Lines are held to a narrower form than SetKey: "my_key" and "-5" are refused here, while the
    // test above sets key_1 to -5 directly.
    for (const std::string line :
         {"[My Section]", "[]", "[a] b", "key1 = x", "my_key = x", "a b = x", "a =", "a = -5"}) {
        ini.ParseINI(line);
        EXPECT_TRUE(TookError({"[INI] Could not parse \"" + line + '"'}));
    }
    for (auto [name, value] : {std::pair{"a b", "x"}, {"a", ""}, {"a", "x\ny"}}) {
        EXPECT_FALSE(ini.SetKey(name, value));
        EXPECT_TRUE(TookError({"[INI] Could not add"}));
    }
    EXPECT_EQ(ini.ToINIString(), "");
}

}  // namespace
