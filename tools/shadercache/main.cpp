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
#include <set>
#include <vector>

#include "core/text/Strings.h"
#include "engine/Engine.h"
#include "engine/assets/Scenes.h"
#include "engine/platform/DataReads.h"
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

std::string Escaped(std::string_view path) { return VelmoraCore::Text::ReplaceAll(path, " ", "\\ "); }

/// The data that decides which shaders are compiled. Build information changes with every commit, and a scene's
/// place in the list changes nothing that is drawn.
std::string DependencyRule(const std::string& stamp, const std::set<std::string>& inputs) {
    std::string rule = Escaped(stamp) + ":";
    for (const std::string& input : inputs) {
        if (!input.ends_with("/build_list.json") && input.find("/Version/") == std::string::npos)
            rule += " " + Escaped(input);
    }
    return rule + "\n";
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

void Write(const std::string& path, std::string_view bytes) {
    if (!Files::Replace(path, bytes)) throw Error(path + " cannot be written");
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
    const std::filesystem::path userFolder = std::filesystem::temp_directory_path() / "lanternwing-shadercache";
    std::filesystem::create_directories(userFolder);
    Files::SetUserFolder(userFolder);

    std::set<std::string> inputs;
    Files::OnDataRead([&](const std::string& path) { inputs.insert(path); });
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
    Write(argv[1], fmt::format("{} warnings or errors\n", problems.size()));
    Write(argv[2], DependencyRule(argv[1], inputs));
    return 0;
}
