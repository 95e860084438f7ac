// The finished game, scene by scene along the routes.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "Bench.h"
#include "engine/assets/Scenes.h"
#include "engine/platform/Files.h"
#include "engine/platform/Memory.h"
#include "engine/render/Rendering.h"
#include "game/flow/RenderScale.h"
#include "harness/Devices.h"
#include "harness/Route.h"

using namespace engine;

namespace {

template <class Work> double MillisecondsOf(Work work) {
    const auto began = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

double Percentile(std::vector<double> samples, double share) {
    std::ranges::sort(samples);
    return samples.at(static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1)));
}

/// The highest value of a figure, and the scene that has it. Set BENCH_EACH_SCENE to see every scene's.
class Worst {
public:
    explicit Worst(std::string figure) : name(std::move(figure)) {}

    void Note(double candidate, const std::string& sceneName) {
        if (std::getenv("BENCH_EACH_SCENE")) fmt::print("  {:<28} {:<40} {:.4g}\n", sceneName, name, candidate);
        if (candidate > value) value = candidate, scene = sceneName;
    }

    void Report(double limit, std::string_view unit) const {
        bench::Report(fmt::format("{}, worst scene{}", name, value > 0 ? " (" + scene.substr(0, 3) + ")" : ""), value,
                      limit, unit);
    }

private:
    std::string name, scene;
    double value = 0;
};

/// Plays the running scene's route, or idles if it has none. `runFrame` is only given the frames within the scene.
void PlayScene(Harness& harness, VirtualPad& pad, const std::function<void()>& runFrame) {
    const std::string name = Scenes::ActiveName();
    const bool hasRoute = Files::FindData("routes/" + name + ".route").has_value();
    const Route route = hasRoute ? Route::Of(name) : Route("idle", "wait 10");
    route.Play(harness, pad, {.runFrame = [&] { Scenes::ActiveName() == name ? runFrame() : harness.RunFrames(1); }});
}

std::filesystem::path ProgramBesideThis(std::string_view name) {
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

/// Runs one of the build's programs off screen, with the driver's shader cache in `shaderCache` (under
/// `mesa_shader_cache`) or, if that is empty, in its usual place. Returns its pid, with its log on `log[0]`.
pid_t Launch(std::string_view name, const std::string& shaderCache, int log[2],
             const std::vector<std::string>& arguments = {}) {
    if (pipe(log) != 0) throw Error("no pipe");
    const std::string program = ProgramBesideThis(name);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(log[1], STDERR_FILENO);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        setenv("XDG_DATA_HOME", (std::filesystem::temp_directory_path() / "lanternwing-bench").c_str(), 1);
        if (!shaderCache.empty()) setenv("MESA_SHADER_CACHE_DIR", shaderCache.c_str(), 1);
        execv(program.c_str(), argv.data());
        std::_Exit(1);
    }
    close(log[1]);
    return child;
}

/// Starts the real program off screen and asks it to quit once the title has loaded, so that it draws one frame.
void RunGameForOneFrame(const std::string& shaderCache = {}) {
    int log[2];
    const pid_t game = Launch("lanternwing", shaderCache, log);
    std::string heard;
    for (char letter; heard.find("Loaded scene 0") == std::string::npos && read(log[0], &letter, 1) == 1;)
        heard += letter;
    kill(game, SIGTERM);
    int status = -1;
    waitpid(game, &status, 0);
    close(log[0]);
    if (status != 0) throw Error("the game did not start: " + heard);
}

/// What a build leaves in a driver's shader cache that was empty.
std::filesystem::path CacheAsTheBuildLeavesIt() {
    const std::filesystem::path cache = std::filesystem::temp_directory_path() / "lanternwing-bench-shaders";
    std::filesystem::remove_all(cache);
    const std::string stamp = cache.string() + ".stamp";
    int log[2];
    const pid_t filler = Launch("shadercache", cache, log, {stamp, stamp + ".d"});
    for (char letter; read(log[0], &letter, 1) == 1;) {
    }
    int status = -1;
    waitpid(filler, &status, 0);
    close(log[0]);
    std::filesystem::remove(stamp);
    std::filesystem::remove(stamp + ".d");
    if (status != 0) throw Error("the shader cache could not be filled");
    return cache;
}

/// The first start in a copy of `cache`, so that each start finds only what the build left.
double FirstStartWith(const std::filesystem::path& cache) {
    const std::filesystem::path copy = cache.string() + "-copy";
    std::filesystem::remove_all(copy);
    std::filesystem::copy(cache, copy, std::filesystem::copy_options::recursive);
    const double milliseconds = MillisecondsOf([&] { RunGameForOneFrame(copy); });
    std::filesystem::remove_all(copy);
    return milliseconds;
}

}  // namespace

BENCH_GROUP(GameStart) {
    std::vector<double> times(7);
    std::ranges::generate(times, [] { return MillisecondsOf([] { RunGameForOneFrame(); }); });
    bench::Report("process start to the title's first frame, and out again", Percentile(times, 0.5), 400, "ms");

    const std::filesystem::path built = CacheAsTheBuildLeavesIt();
    std::ranges::generate(times, [&] { return FirstStartWith(built); });
    std::filesystem::remove_all(built);
    bench::Report("the same, the first time after a build", Percentile(times, 0.5), 400, "ms");
}

BENCH_GROUP(GameSimulation) {
    Harness harness(Harness::Scope::Game);
    VirtualPad pad;
    harness.Start(0);
    harness.RunFrames(1);
    Worst load("scene load"), median("simulation, median"), rare("simulation, 99th percentile");
    Worst allocations("allocations in a frame, median");

    // Backward, because a route ends by loading the next scene, whose first load is the one to measure.
    for (int index = Scenes::Count() - 1; index >= 0; --index) {
        const std::string name = Scenes::NameOf(index);
        load.Note(MillisecondsOf([&] {
                      harness.LoadScene(index);
                      harness.RunFrames(1);
                  }),
                  name);
        std::vector<double> times, counts;
        PlayScene(harness, pad, [&] {
            std::size_t count = 0;
            times.push_back(MillisecondsOf([&] { count = AllocationsIn([&] { harness.RunFrames(1); }); }));
            counts.push_back(static_cast<double>(count));
        });
        median.Note(Percentile(times, 0.5), name);
        rare.Note(Percentile(times, 0.99), name);
        allocations.Note(Percentile(counts, 0.5), name);
    }
    load.Report(100, "ms");
    median.Report(2, "ms");
    rare.Report(4, "ms");
    allocations.Report(0, "");
}

// Drawing every frame of every route would take half an hour, so it draws a burst at intervals. The first frames of
// a burst find the shadow cache stale, as no frame of real play would, and are not counted.
BENCH_GROUP(GameDrawing) {
    constexpr int Interval = 150, Burst = 14, Settling = 2;
    Harness harness(Harness::Scope::Game);
    VirtualPad pad;
    Worst frame("whole frame at full scale, 95th percentile");

    for (int index = 0; index < Scenes::Count(); ++index) {
        harness.LoadScene(index);
        SceneObject::FindComponent<DynamicResolution>()->SetEnabled(false);
        Rendering::SetBufferScale(1);
        const std::string name = Scenes::ActiveName();
        std::vector<double> times;
        int count = Interval / 2;
        PlayScene(harness, pad, [&] {
            const int phase = count++ % Interval;
            if (phase >= Burst) return harness.RunFrames(1);
            const double time = MillisecondsOf([&] { harness.DrawFrame(); });
            if (phase >= Settling) times.push_back(time);
        });
        if (!times.empty()) frame.Note(Percentile(times, 0.95), name);
    }
    frame.Report(33, "ms");
    bench::Report("peak resident memory over all scenes", Memory::PeakResidentMegabytes(), 250, "MB");
}
