// The finished game, scene by scene along the routes.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

#include "Bench.h"
#include "core/storage/Storage.h"
#include "counts/DrawNeeds.h"
#include "engine/assets/Scenes.h"
#include "engine/platform/Files.h"
#include "engine/platform/Memory.h"
#include "engine/platform/Window.h"
#include "engine/render/Rendering.h"
#include "engine/scene/Lifecycle.h"
#include "game/flow/RenderScale.h"
#include "harness/Devices.h"
#include "harness/Processes.h"
#include "harness/Route.h"
#include "plain/BareStart.h"
#include "plain/DrawnInTurns.h"

using namespace engine;
namespace Persistence = VelmoraCore::Persistence;

namespace {

template <class Work> double MillisecondsOf(Work work) {
    const auto began = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

using bench::Percentile;

/// The highest value of a figure, and the scene that has it, with that scene's time if it is a ratio. Set
/// BENCH_EACH_SCENE to see every scene's.
class Worst {
public:
    explicit Worst(std::string figure) : name(std::move(figure)) {}

    void Note(double candidate, const std::string& sceneName, std::optional<double> seconds = {}) {
        if (std::getenv("BENCH_EACH_SCENE")) {
            fmt::print("  {:<28} {:<40} {:.4g} {}\n", sceneName, name, candidate,
                       seconds ? bench::Measured(*seconds) : "");
        }
        if (candidate > value) value = candidate, scene = sceneName, time = seconds;
    }

    void Report(double limit, std::string_view unit) const {
        bench::Report(fmt::format("{}, worst scene{}", name, value > 0 ? " (" + scene.substr(0, 3) + ")" : ""), value,
                      limit, unit, time ? bench::Measured(*time) : "");
    }

private:
    std::string name, scene;
    double value = 0;
    std::optional<double> time;
};

/// Times each of a run of things as it happens, each with reference steps for as long right after it.
class StepsInTurns {
public:
    void Time(const std::function<void()>& work) {
        const auto began = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        steps.push_back(bench::ReferenceStepsFor(times.back()));
    }

    bool IsEmpty() const { return times.empty(); }
    double Seconds(double share) const { return Percentile(times, share); }
    /// That share of the way up the times, in the steps at the same share of the way up theirs.
    double Ratio(double share) const { return Percentile(times, share) / Percentile(steps, share); }

private:
    std::vector<double> times, steps;
};

/// With ALLOCATION_TRACES set, prints where the allocations of a frame of steady play were made, once for each place.
class AllocationTraces {
public:
    void Clear() { TakeAllocationStacks(); }
    /// Keeps the stacks of the allocations since `Clear`.
    void Keep() { kept = TakeAllocationStacks(); }
    /// Prints those that were kept, at a place not yet seen.
    void Print(const std::string& scene) {
        for (const std::vector<void*>& stack : kept) {
            const std::string calls = DescribeStack(stack);
            if (seen.insert(calls).second) fmt::print("  an allocation in {}:\n{}", scene, calls);
        }
    }

private:
    std::vector<std::vector<void*>> kept;
    std::set<std::string> seen;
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
    std::vector<std::string> command{ProgramBesideThis(name)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment{
        "SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null",
        "XDG_DATA_HOME=" + (std::filesystem::temp_directory_path() / "lanternwing-bench").string()};
    if (!shaderCache.empty()) environment.push_back("MESA_SHADER_CACHE_DIR=" + shaderCache);
    const pid_t child = Spawn(command, environment, log[1]);
    close(log[1]);
    return child;
}

/// Starts a program off screen and asks it to quit once it has said `ready`.
void RunUntilReady(std::string_view name, const std::vector<std::string>& arguments, std::string_view ready,
                   const std::string& shaderCache) {
    int log[2];
    const pid_t program = Launch(name, shaderCache, log, arguments);
    std::string heard;
    for (char letter; heard.find(ready) == std::string::npos && read(log[0], &letter, 1) == 1;) heard += letter;
    const int status = Stop(program);
    close(log[0]);
    if (status != 0) throw Error(fmt::format("{} did not start: {}", name, heard));
}

/// Starts the real program off screen and asks it to quit once the title has loaded, so that it draws one frame.
void RunGameForOneFrame(const std::string& shaderCache = {}) {
    RunUntilReady("lanternwing", {}, "Loaded scene 0", shaderCache);
}

/// This program as the least that a game could start as: the same libraries loaded, a window with an ES 3.1 context,
/// one cleared frame read back, and out again.
void RunBareStart() { RunUntilReady("lanternwing_bench", {std::string(bench::BareStartArgument)}, "ready", {}); }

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

/// Starts of the game, each in turns with a bare start.
bench::Timing StartsAgainstBare(const std::function<double()>& start) {
    constexpr int Starts = 9;
    std::vector<double> times, ratios;
    for (int i = 0; i < Starts; ++i) {
        times.push_back(start() / 1e3);
        ratios.push_back(times.back() / MillisecondsOf(RunBareStart) * 1e3);
    }
    return {Percentile(times, 0.5), Percentile(ratios, 0.5)};
}

}  // namespace

BENCH_GROUP(GameStart) {
    // Above the bare start are the data, the title scene, its shaders from the driver's cache and its first frame:
    // four times the bare start at most, so that the title shows in well under half a second.
    bench::Report("process start to the title's first frame, and out again, against a bare start",
                  StartsAgainstBare([] { return MillisecondsOf([] { RunGameForOneFrame(); }); }), 4, "x");

    const std::filesystem::path built = CacheAsTheBuildLeavesIt();
    const bench::Timing first = StartsAgainstBare([&] { return FirstStartWith(built); });
    std::filesystem::remove_all(built);
    bench::Report("the same, the first time after a build", first, 4, "x");
}

BENCH_GROUP(GameSimulation) {
    // The kernels of a frame run on this thread, so that the whole frame is work on one core, as a reference step is.
    // Spread over the driver's threads, they wait for whichever of them the rest of the machine holds up, and a busy
    // machine then slows the rare frames far more than the steps beside them.
    setenv("LP_NUM_THREADS", "0", 1);
    Harness harness(Harness::Scope::Game);
    // As the program has, so that the kernels are compiled as their shaders load and not in a frame of play.
    Window::RequireContext();
    VirtualPad pad;
    harness.Start(0);
    harness.RunFrames(1);
    Worst load("scene load"), median("simulation, median"), rare("simulation, 99th percentile");
    Worst allocations("allocations in a frame, the most"), allocating("frames that allocated");
    AllocationTraces traces;
    harness.keepsLog = false;
    // A frame that loads a scene, makes, wakes or destroys things, or saves, is not one of steady play.
    int loads = 0;
    Scenes::OnLoaded([&](int) { ++loads; });
    const auto changes = [&] { return std::tuple(loads, Lifecycle::Turnover(), Persistence::Storage::Saves()); };

    // Backward, because a route ends by loading the next scene, whose first load is the one to measure.
    for (int index = Scenes::Count() - 1; index >= 0; --index) {
        const std::string name = Scenes::NameOf(index);
        StepsInTurns loading, frames;
        loading.Time([&] {
            harness.LoadScene(index);
            harness.RunFrames(1);
        });
        load.Note(loading.Ratio(0.5), name, loading.Seconds(0.5));
        std::size_t most = 0;
        int allocated = 0;
        PlayScene(harness, pad, [&] {
            std::size_t count = 0;
            const auto before = changes();
            frames.Time([&] {
                traces.Clear();
                count = AllocationsIn([&] { harness.RunFrames(1); });
                traces.Keep();
            });
            if (changes() != before) return;
            most = std::max(most, count);
            allocated += count > 0;
            traces.Print(name);
        });
        if (frames.IsEmpty()) continue;
        median.Note(frames.Ratio(0.5), name, frames.Seconds(0.5));
        rare.Note(frames.Ratio(0.99), name, frames.Seconds(0.99));
        allocations.Note(static_cast<double>(most), name);
        allocating.Note(allocated, name);
    }
    // Reading a scene's JSON, making its objects and starting them, and its first frame: a thousand reference steps,
    // a tenth of a second where a step takes a tenth of a millisecond.
    load.Report(1000, "ref");
    // A whole frame of play, every component of the scene and its kernels included: 20 reference steps, a sixteenth of
    // a frame at 30 a second; and a rare one, with a scene's events and the casts of a busy moment, twice that.
    median.Report(20, "ref");
    rare.Report(40, "ref");
    // Steady play allocates nothing, in any frame.
    allocations.Report(0, "");
    allocating.Report(0, "");
}

// Drawing every frame of every route would take half an hour, so it draws a burst at intervals. The first frames of
// a burst find the shadow cache stale, as no frame of real play would, and are not counted.
constexpr int Interval = 150, Burst = 14, Settling = 2;

/// Plays every scene along its route at full scale. `drawFrame(counts)` draws each frame of a burst; the frames in
/// between are not drawn.
void PlayDrawing(Harness& harness, const std::function<void(bool counts)>& drawFrame,
                 const std::function<void(const std::string& scene)>& sceneEnded) {
    VirtualPad pad;
    for (int index = 0; index < Scenes::Count(); ++index) {
        harness.LoadScene(index);
        SceneObject::FindComponent<DynamicResolution>()->SetEnabled(false);
        Rendering::SetBufferScale(1);
        int count = Interval / 2;
        PlayScene(harness, pad, [&] {
            const int phase = count++ % Interval;
            if (phase >= Burst) return harness.RunFrames(1);
            drawFrame(phase >= Settling);
        });
        sceneEnded(Scenes::NameOf(index));
    }
}

BENCH_GROUP(GameDrawing) {
    Harness harness(Harness::Scope::Game);
    bench::plain::DrawnInTurns turns;
    Worst frame("whole frame at full scale, 95th percentile, against a plain GL frame");
    PlayDrawing(
        harness, [&](bool counts) { turns.Time([&] { return MillisecondsOf([&] { harness.DrawFrame(); }); }, counts); },
        [&](const std::string& scene) {
            if (!turns.IsEmpty()) frame.Note(turns.Ratio(0.95), scene, turns.Milliseconds(0.95) / 1e3);
            turns.SavePictures(scene.substr(0, 3));
            turns.Clear();
        });
    // The whole frame of play with its drawing, against the drawing alone done plainly: the frame of play and the
    // engine's work around the drawing may add half.
    frame.Report(1.5, "x");
}

// Apart from the drawing's timing, whose plain frames take memory of their own, and whose draws must not be held up
// by counting them.
BENCH_GROUP(GameMemoryAndDraws) {
    Harness harness(Harness::Scope::Game);
    bench::counts::DrawsAgainstNeeds counter;
    Worst draws("a frame's draws, against one per mesh part in view or pass, the most"),
        triangles("a frame's triangles, against the mesh parts' in view, the most"),
        shadowDraws("shadow map's draws over a scene, against one per caster part in reach"),
        shadowTriangles("shadow map's triangles over a scene, against the caster parts' in reach");
    PlayDrawing(
        harness, [&](bool counts) { counter.Draw([&] { harness.DrawFrame(); }, counts); },
        [&](const std::string& scene) {
            const bench::counts::Shares frame = counter.MostInAFrame(), shadows = counter.ShadowsOverAll();
            draws.Note(frame.draws, scene);
            triangles.Note(frame.triangles, scene);
            shadowDraws.Note(shadows.draws, scene);
            shadowTriangles.Note(shadows.triangles, scene);
            counter.Clear();
        });
    bench::Report("peak resident memory over all scenes", Memory::PeakResidentMegabytes(), 250, "MB");
    // What is in view is drawn once, and what is not, not at all; the shadows of still things are drawn into their
    // cache now and then, and not in every frame.
    for (const Worst* figure : {&draws, &triangles, &shadowDraws, &shadowTriangles}) figure->Report(1.1, "x");
}
