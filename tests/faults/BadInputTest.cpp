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
    ASSERT_FALSE(files.empty());
    Random random(1);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string bytes = Files::ReadData(file);
        target.feed(*this, bytes);
        for (int round = 0; round < 10; ++round) {
            const int at = random.RangeInt(0, CountOf(bytes));
            target.feed(*this, bytes.substr(0, at));
            target.feed(*this, std::string(bytes).replace(at, 1, 1, static_cast<char>(random.NextBits())));
        }
    }
    TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(, FuzzInputs, testing::Range(0, CountOf(FuzzTarget::All())),
                         [](const auto& row) { return FuzzTarget::All()[row.param].name; });

/// One file for each kind of reader, all of which are needed by the first level or the title.
constexpr const char* DataFiles[] = {
    "build_list.json",
    "input_map.json",
    "layers.json",
    "physics.json",
    "script_globals.json",
    "animators/heroine.json",
    "audio/music.json",
    "baked/003-FUNGUS VAVAZA INTRO.grid",
    "fonts/DejaVuSans.ttf",
    "locales/locales.json",
    "materials/scenery.json",
    "models/heroine.glb",
    "prefabs/lamp.json",
    "scenes/003-FUNGUS VAVAZA INTRO.json",
    "shaders/scenery.glsl",
    "sounds/music/forest.wav",
};

enum class Damage { Missing, Cut, Malformed };

/// The packaged data once more, as links, with one file damaged.
class DamagedData : public testing::TestWithParam<std::tuple<const char*, Damage>> {
protected:
    void SetUp() override {
        ASSERT_TRUE(mkdtemp(folder.data()));
        const auto& [file, damage] = GetParam();
        std::string bytes = Files::ReadData(file);
        for (const std::string& path : Files::ListData("")) {
            if (path == file) continue;
            fs::create_directories((fs::path(folder) / path).parent_path());
            fs::create_symlink(*Files::FindData(path), fs::path(folder) / path);
        }
        Files::SetDataFolders({folder});

        if (damage == Damage::Missing) return;
        if (damage == Damage::Cut) bytes.resize(bytes.size() * 2 / 3);
        else bytes = R"([[7, {"what": "else"}]])";
        ASSERT_TRUE(Files::Replace(folder + "/" + file, bytes));
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string folder = fs::temp_directory_path() / "lanternwing-data-XXXXXX";
};

TEST_P(DamagedData, GivesAnErrorThatNamesTheFile) {
    std::string errors;
    const Log::Listener listener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.append(line).append("\n");
    });
    try {
        Harness game(Harness::Scope::Game);
        ResizeWindow(160, 90);
        game.LoadScene(BuildIndex::FirstLevel);
        game.RunSeconds(1);
        game.DrawFrame();
        Audio::Render(0.01f);
        ScriptGlobals::FindFloat("any");
        game.LoadScene(BuildIndex::Title);
        game.RunSeconds(1);
        game.DrawFrame();
    } catch (const Error& fatal) {
        errors += fatal.what();
    }
    // Data refers to a file without its extension.
    EXPECT_THAT(errors, testing::HasSubstr(fs::path(std::get<0>(GetParam())).replace_extension()));
}

std::string DamageName(const testing::TestParamInfo<DamagedData::ParamType>& row) {
    constexpr const char* Names[] = {"Missing", "Cut", "Malformed"};
    const std::string_view file = std::get<0>(row.param);
    return fmt::format("{}_{}", file.substr(0, file.find_first_of("/.")),
                       Names[static_cast<int>(std::get<1>(row.param))]);
}

INSTANTIATE_TEST_SUITE_P(, DamagedData,
                         testing::Combine(testing::ValuesIn(DataFiles),
                                          testing::Values(Damage::Missing, Damage::Cut, Damage::Malformed)),
                         DamageName);

}  // namespace
