/*
 * Gives damaged input to the engine's readers. One suite hands seed files to each fuzz target,
 * whole, cut short and with a byte replaced, and asks only that it survives. The other builds a
 * temporary data folder in which one file is missing, cut or malformed, plays scenes from it and
 * demands an error that names the file. That folder has to be in place before the engine starts,
 * so the second suite creates its harness in the test body instead of inheriting one.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/math/Random.h"
#include "engine/platform/DataReads.h"
#include "engine/platform/Files.h"
#include "engine/scripting/ScriptGlobals.h"
#include "game/flow/BuildIndex.h"
#include "harness/Capture.h"
#include "support/Fixtures.h"
#include "support/FuzzTargets.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FuzzInputs : public GameTest, public testing::WithParamInterface<int> {};

TEST_P(FuzzInputs, AreSurvivedWholeCutAndSpoilt) {
    const FuzzTarget& target = FuzzTarget::All()[GetParam()];
    const std::vector<std::string> files = Files::ListData(fmt::format("fuzz/{}", target.name));
    // Without seed files the loop would not run, and the test would pass with nothing fed.
    ASSERT_FALSE(files.empty());
    // The fixed seed puts the cuts and the replaced bytes at the same places in every run.
    Random random(1);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string bytes = Files::ReadData(file);
        target.feed(*this, bytes);
        for (int round = 0; round < 10; ++round) {
            // Both variants share this place. For "abcdef" and 2, the target gets "ab", and then
            // "ab", a random byte and "def". At 0 the cut leaves an empty input.
            const int at = random.RangeInt(0, CountOf(bytes));
            target.feed(*this, bytes.substr(0, at));
            target.feed(*this, std::string(bytes).replace(at, 1, 1, static_cast<char>(random.NextBits())));
        }
    }
    // Errors are a proper answer to such input, so they are taken and dropped.
    TakeErrors();
}

// A target's name serves as its test's name and as its folder under "fuzz", so it must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, FuzzInputs, testing::Range(0, CountOf(FuzzTarget::All())),
                         [](const auto& row) { return FuzzTarget::All()[row.param].name; });

/// A data file, and the scene that needs it besides the first level and the title.
struct DataFile {
    const char* path;
    int scene = BuildIndex::FirstLevel;
    /// Whether the game goes on without what the file holds: otherwise the error may stop it.
    bool isSpared = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DataFile. Without it, the parameter would be printed as raw bytes.
void PrintTo(const DataFile& file, std::ostream* out) { *out << file.path; }

/// One file for each kind of reader.
constexpr DataFile DataFiles[] = {
    {"build_list.json"},
    {"input_map.json"},
    {"layers.json"},
    {"physics.json"},
    {"script_globals.json"},
    {"animators/heroine.json"},
    {"audio/music.json"},
    {"baked/003-FUNGUS VAVAZA INTRO.grid", BuildIndex::FirstLevel, true},
    {"baked/016-WAKING STONES.nav", 16, true},
    {"fonts/DejaVuSans.ttf", BuildIndex::FirstLevel, true},
    {"locales/locales.json", BuildIndex::FirstLevel, true},
    {"locales/tables/menus.json", BuildIndex::FirstLevel, true},
    {"materials/scenery.json"},
    {"models/heroine.glb"},
    {"prefabs/lamp.json"},
    {"scenes/003-FUNGUS VAVAZA INTRO.json"},
    {"shaders/scenery.glsl"},
    {"sounds/music/forest.wav", BuildIndex::FirstLevel, true},
};

// DamageName uses these values as indices into its names, so the order of both must agree.
enum class Damage { Missing, Cut, Malformed };

/// The packaged data once more, as links, with one file damaged.
class DamagedData : public testing::TestWithParam<std::tuple<DataFile, Damage>> {
protected:
    void SetUp() override {
        // mkdtemp writes the name it has made over the six X at the end of this very string, so
        // every later use of the folder has to come after it.
        ASSERT_TRUE(mkdtemp(folder.data()));
        const auto& [data, damage] = GetParam();
        const std::string file = data.path;
        std::string bytes = Files::ReadData(file);
        for (const std::string& path : Files::ListData("")) {
            // The damaged file gets no link, so what is written below is a file of its own and
            // cannot reach the packaged one.
            if (path == file) continue;
            fs::create_directories((fs::path(folder) / path).parent_path());
            fs::create_symlink(*Files::FindData(path), fs::path(folder) / path);
        }
        // Reading, listing and finding the packaged data must be done by now, as lookups go to the
        // new folder from here on.
        Files::SetDataFolders({folder});

        if (damage == Damage::Missing) return;
        // A file of 900 bytes keeps its first 600. The malformed text is valid JSON of an
        // unexpected shape, so a JSON reader gets past parsing and has to notice the shape itself.
        if (damage == Damage::Cut) bytes.resize(bytes.size() * 2 / 3);
        else bytes = R"([[7, {"what": "else"}]])";
        ASSERT_TRUE(Files::Replace(folder + "/" + file, bytes));
    }
    // This deletes the links, not the files they lead to.
    void TearDown() override { fs::remove_all(folder); }

    std::string folder = fs::temp_directory_path() / "lanternwing-data-XXXXXX";
};

TEST_P(DamagedData, GivesAnErrorThatNamesTheFile) {
    const DataFile& data = std::get<0>(GetParam());
    std::string errors;
    // The listener comes before the harness, so that errors during start-up are heard as well.
    const Log::Listener listener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.append(line).append("\n");
    });
    const auto play = [](Harness& game, int scene) {
        game.LoadScene(scene);
        game.RunSeconds(1);
        game.DrawFrame();
    };
    try {
        Harness game(Harness::Scope::Game);
        ResizeWindow(160, 90);
        play(game, BuildIndex::FirstLevel);
        Audio::Render(0.01f);
        // The answer does not matter; the call makes sure that the script globals are asked for at
        // all.
        ScriptGlobals::FindFloat("any");
        if (data.scene != BuildIndex::FirstLevel) play(game, data.scene);
        play(game, BuildIndex::Title);
    } catch (const Error& fatal) {
        // An exception ends the play early, which is allowed only for files the game cannot do
        // without. Its message counts as much as a logged one.
        EXPECT_FALSE(data.isSpared) << fatal.what();
        errors += fatal.what();
    }
    // Data refers to a file without its extension.
    EXPECT_THAT(errors, testing::HasSubstr(fs::path(data.path).replace_extension()));
}

/// The file's folder, and its kind where that is not JSON: "tables", "baked_nav".
std::string DamageName(const testing::TestParamInfo<DamagedData::ParamType>& row) {
    constexpr const char* Names[] = {"Missing", "Cut", "Malformed"};
    const fs::path file = std::get<0>(row.param).path;
    const fs::path folder = file.parent_path().filename();
    // A file at the top has no folder and gives its stem, as in "build_list_Cut". Test names must
    // be unique, so a second JSON file from the same folder would clash.
    std::string name = (folder.empty() ? file.stem() : folder).string();
    if (file.extension() != ".json") name += "_" + file.extension().string().substr(1);
    return fmt::format("{}_{}", name, Names[static_cast<int>(std::get<1>(row.param))]);
}

INSTANTIATE_TEST_SUITE_P(, DamagedData,
                         testing::Combine(testing::ValuesIn(DataFiles),
                                          testing::Values(Damage::Missing, Damage::Cut, Damage::Malformed)),
                         DamageName);

}  // namespace
