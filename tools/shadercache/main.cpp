// Draws every scene once off screen, so that the graphics driver's own cache of compiled shaders is full before the
// game first starts. On a software rasteriser, compiling what the title shows takes several times longer than the
// rest of the start; with the cache full the first start is as quick as any other.
//
//     shadercache STAMP DEPFILE
//
// It never fails the build: a machine that cannot draw here compiles its shaders when the game runs instead.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "DataDependencies.h"
#include "engine/Engine.h"
#include "engine/assets/Scenes.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/types/Errors.h"
#include "game/RegisterTypes.h"

using namespace engine;

namespace {

constexpr double FrameSeconds = 1.0 / 30;

/// Each scene warms up what its cameras see before its first frame, and the rest before its second.
void DrawEveryScene(Engine& host) {
    host.Start(0);
    for (int scene = 0; scene < Scenes::Count(); ++scene) {
        if (scene > 0) {
            Scenes::Load(scene);
            if (!Scenes::LoadRequested()) continue;
        }
        for (int frame = 0; frame < 2; ++frame) host.RunFrame(FrameSeconds, Engine::Drawing::On);
    }
}

/// Runs `work` with stderr shut, which the game and the driver fill with news of every scene, and returns the warnings
/// and errors that were logged meanwhile.
template <class Work> std::vector<std::string> Quietly(Work work) {
    std::vector<std::string> problems;
    const Log::Listener listener([&](Log::Level level, std::string_view line) {
        if (level != Log::Level::Info) problems.emplace_back(line);
    });
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    if (!std::freopen("/dev/null", "w", stderr)) return {"stderr could not be shut"};
    work();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        Log::Error("usage: shadercache STAMP DEPFILE");
        return 2;
    }
    // No display, no sound, and none of the player's saved state.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    // A folder of its own, since the release and dev builds may fill the cache at the same time.
    std::string userFolder = std::filesystem::temp_directory_path() / "lanternwing-shadercache-XXXXXX";
    if (!mkdtemp(userFolder.data())) throw Error("no temporary folder could be made");
    Files::SetUserFolder(userFolder);

    const tools::DataDependencies inputs;
    const std::vector<std::string> problems = Quietly([] {
        try {
            Engine host({.seed = 0});
            game::RegisterTypes();
            DrawEveryScene(host);
        } catch (const std::exception& error) {
            Log::Error("{}", error.what());
        }
    });
    std::filesystem::remove_all(userFolder);
    for (const std::string& problem : problems) Log::Warning("while filling the shader cache: {}", problem);
    tools::WriteFile(argv[1], fmt::format("{} warnings or errors\n", problems.size()));
    inputs.WriteRule(argv[2], {argv[1]});
    return 0;
}
