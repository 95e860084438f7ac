/*
 * Collects the benchmark groups and runs each chosen one in a forked child, so a crash or a failed
 * row in one leaves the others to run. Groups put themselves on a shared list before `main`
 * starts; `main` sorts the list, picks by name and turns the children's exit statuses into its
 * own. Inside a child, the group's body calls the timing functions here and hands their results to
 * `Report`, which prints a row and remembers a value over its limit. Two yardsticks serve the
 * timing: `InTurns` pairs work that can be repeated, and `ReferenceStepsFor` follows work that
 * happens once.
 */
#include "Bench.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "plain/BareStart.h"

namespace bench {
namespace {

struct Entry {
    std::string_view name;
    void (*run)();
};

// The list is a local static because `Group` constructors in other source files call this during
// static initialisation, when a plain global here might not exist yet.
std::vector<Entry>& Groups() {
    static std::vector<Entry> groups;
    return groups;
}

// Set only within a child, whose memory is its own, so each group starts from false and the parent
// learns the outcome from the exit status alone.
bool anyOver = false;

/// Runs a group in a process of its own, without the game's log. False if it failed or a row was over.
bool RunGroup(const Entry& group) {
    // Text still in the buffer would be copied into the child by `fork` and printed twice.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        if (!std::freopen("/dev/null", "w", stderr)) std::_Exit(1);
        // An error line in the log fails the group even if every row is within its limit.
        const engine::Log::Listener errors([](engine::Log::Level level, std::string_view line) {
            if (level != engine::Log::Level::Error) return;
            fmt::print("error: {}\n", line);
            anyOver = true;
        });
        try {
            group.run();
        } catch (const std::exception& error) {
            // Goes through the log so that the listener above prints it and sets `anyOver`.
            engine::Log::Error("{}: {}", group.name, error.what());
        }
        // `_Exit` neither flushes stdio nor runs static destructors, so the rows have to be
        // written out first.
        std::fflush(stdout);
        std::_Exit(anyOver ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) fmt::print("error: {} died of signal {}\n", group.name, WTERMSIG(status));
    // Zero means a normal exit with code 0; a signal or any other code counts as a failure.
    return status == 0;
}

}  // namespace

void Report(std::string_view name, double value, double limit, std::string_view unit, std::string_view measured) {
    // A value equal to its limit passes, which limits of 0 rely on; NaN compares false and so is
    // over.
    const bool within = value <= limit;
    anyOver |= !within;
    fmt::print("{:<88} {:>9.4g} {:>9.4g} {:<7} {:<4} {}\n", name, value, limit, unit, within ? "ok" : "over", measured);
    std::fflush(stdout);
}

void Report(std::string_view name, const Timing& timing, double limit, std::string_view unit) {
    Report(name, timing.ratio, limit, unit, Measured(timing.seconds));
}

std::string Measured(double seconds) {
    if (seconds >= 1e-3) return fmt::format("{:.4g} ms", seconds * 1e3);
    if (seconds >= 1e-6) return fmt::format("{:.4g} us", seconds * 1e6);
    return fmt::format("{:.4g} ns", seconds * 1e9);
}

Timing InTurns(const std::function<void()>& work, const std::function<void()>& baseline, const SetUps& setUps) {
    // Long enough for the clock, and short enough that the load seldom changes within a pair.
    constexpr double RunSeconds = 1e-3, TotalSeconds = 1.5;
    constexpr int FewestPairs = 31, MostPairs = 301;
    const auto run = [](const std::function<void()>& setUp, const std::function<void()>& calls, int count) {
        // Must stay ahead of the clock's start, or the set-up would be counted in the calls.
        if (setUp) setUp();
        const auto began = std::chrono::steady_clock::now();
        for (int call = 0; call < count; ++call) calls();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() / count;
    };
    const auto runWork = [&](int count) { return run(setUps.work, work, count); };
    const auto runBaseline = [&](int count) { return run(setUps.baseline, baseline, count); };
    const auto callsFor = [](double seconds, double each) {
        // A call of 30 us gives 34 calls to fill a millisecond. The floor of 1 ns keeps a reading
        // of zero from dividing by zero; the cap then holds the count to 100,000.
        return std::clamp(static_cast<int>(std::ceil(seconds / std::max(each, 1e-9))), 1, 100'000);
    };
    const int workCalls = callsFor(RunSeconds, runWork(1));
    const double workRun = runWork(workCalls) * workCalls;
    // Fills the time the work's run really took, not `RunSeconds`: one call of 5 ms against a
    // baseline of 0.1 ms gets about 50 baseline calls.
    const int baselineCalls = callsFor(workRun, runBaseline(1));
    // Runs of 5 ms give about 150 pairs; runs of 1 ms would give 750 and are cut to 301, and runs
    // of 50 ms would give 15 and are raised to 31.
    const int pairs = std::clamp(static_cast<int>(TotalSeconds / (2 * workRun)), FewestPairs, MostPairs);

    std::vector<double> times, ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        const bool workFirst = pair % 2 == 0;
        const double before = workFirst ? 0 : runBaseline(baselineCalls);
        const double time = runWork(workCalls);
        // Holds the baseline's time whichever side it ran on; it runs once in each pair.
        const double after = workFirst ? runBaseline(baselineCalls) : before;
        times.push_back(time);
        ratios.push_back(time / after);
    }
    return {Percentile(times, 0.5), Percentile(ratios, 0.5)};
}

void ReferenceStep() {
    struct Body {
        float x, y, z, vx, vy, vz;
        int follows;
    };
    constexpr int Count = 2048, Steps = 8;
    constexpr float Delta = 1.0f / 30, Pull = 0.5f, Drag = 0.98f;
    static const std::vector<Body> start = [] {
        std::vector<Body> bodies(Count);
        for (int i = 0; i < Count; ++i) {
            const float angle = static_cast<float>(i) * 0.37f;
            // The index sends body 0 to 101 and body 1 to 834. As 733 is odd and the count a power
            // of two, each body is followed by exactly one other.
            bodies[i] = {std::cos(angle) * i,    static_cast<float>(i % 17), std::sin(angle) * i, 0, 1, 0,
                         (i * 733 + 101) % Count};
        }
        return bodies;
    }();
    static std::vector<Body> bodies;
    // Every call begins from the same positions, and after the first the copy reuses the vector's
    // storage.
    bodies = start;
    for (int step = 0; step < Steps; ++step) {
        for (Body& body : bodies) {
            const Body& other = bodies[body.follows];
            const float dx = other.x - body.x, dy = other.y - body.y, dz = other.z - body.z;
            const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
            // Two bodies at nearly the same point get no pull instead of a division by almost
            // zero.
            const float scale = length > 1e-5f ? Pull / length : 0;
            body.vx = (body.vx + dx * scale) * Drag, body.vy = (body.vy + dy * scale) * Drag;
            body.vz = (body.vz + dz * scale) * Drag;
            body.x += body.vx * Delta, body.y += body.vy * Delta, body.z += body.vz * Delta;
        }
    }
    benchmark::DoNotOptimize(bodies.data());
    benchmark::ClobberMemory();
}

double ReferenceStepsFor(double seconds) {
    static double each = 0;
    // Only the first call needs this trial step; later ones estimate from the last measured time.
    if (each == 0) {
        const auto began = std::chrono::steady_clock::now();
        ReferenceStep();
        each = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
    const int count = std::clamp(static_cast<int>(std::lround(seconds / each)), 1, 100'000);
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) ReferenceStep();
    each = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() / count;
    return each;
}

// Takes its own copy to sort, and rounds the index down without interpolating: a share of 0.5 over
// 10 samples gives index 4, the fifth smallest.
double Percentile(std::vector<double> samples, double share) {
    std::ranges::sort(samples);
    return samples.at(static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1)));
}

Group::Group(const char* name, void (*run)()) { Groups().push_back({name, run}); }

}  // namespace bench

int main(int count, char** arguments) {
    const std::string_view filter = count > 1 ? arguments[1] : "";
    if (filter == bench::BareStartArgument) return bench::BareStart();
    auto& groups = bench::Groups();
    // Registration order across source files is not fixed by the language, so sorting keeps the
    // table's order steady.
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    fmt::print("{:<88} {:>9} {:>9} {:<12} {}\n", "figure", "value", "limit", "", "measured");
    bool allWithin = true;
    for (const auto& group : groups) {
        // Matches any part of a name, so `Game` runs all the groups that contain it. `&=` does not
        // short-circuit, so groups after a failed one still run.
        if (group.name.find(filter) != std::string_view::npos) allWithin &= bench::RunGroup(group);
    }
    return allWithin ? 0 : 1;
}
