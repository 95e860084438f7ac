#include "Bench.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace bench {
namespace {

struct Entry {
    std::string_view name;
    void (*run)();
};

std::vector<Entry>& Groups() {
    static std::vector<Entry> groups;
    return groups;
}

bool anyOver = false;

class MedianReporter : public benchmark::BenchmarkReporter {
public:
    double seconds = 0;

    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") seconds = run.GetAdjustedRealTime();
        }
    }
};

/// Runs a group in a process of its own, without the game's log. False if it failed or a row was over.
bool RunGroup(const Entry& group) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        if (!std::freopen("/dev/null", "w", stderr)) std::_Exit(1);
        const engine::Log::Listener errors([](engine::Log::Level level, std::string_view line) {
            if (level != engine::Log::Level::Error) return;
            fmt::print("error: {}\n", line);
            anyOver = true;
        });
        try {
            group.run();
        } catch (const std::exception& error) {
            engine::Log::Error("{}: {}", group.name, error.what());
        }
        std::fflush(stdout);
        std::_Exit(anyOver ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) fmt::print("error: {} died of signal {}\n", group.name, WTERMSIG(status));
    return status == 0;
}

}  // namespace

void Report(std::string_view name, double value, double limit, std::string_view unit) {
    const bool within = value <= limit;
    anyOver |= !within;
    fmt::print("{:<72} {:>9.4g} {:>9.4g} {:<7} {}\n", name, value, limit, unit, within ? "ok" : "over");
    std::fflush(stdout);
}

double Seconds(const std::function<void()>& work) {
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("work",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) work();
                                 })
        ->Unit(benchmark::kSecond)
        ->UseRealTime()
        ->MinTime(0.04)
        ->Repetitions(7);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.seconds;
}

double RatioInTurns(const std::function<void()>& measured, const std::function<void()>& baseline) {
    // Each run is a few calls, long enough for the clock and short enough that the load seldom changes within a pair.
    constexpr int Pairs = 301, CallsPerRun = 4;
    const auto run = [](const std::function<void()>& work) {
        const auto began = std::chrono::steady_clock::now();
        for (int call = 0; call < CallsPerRun; ++call) work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    };
    std::vector<double> ratios;
    for (int pair = 0; pair < Pairs; ++pair) {
        const double first = run(measured);
        ratios.push_back(first / run(baseline));
    }
    std::ranges::nth_element(ratios, ratios.begin() + Pairs / 2);
    return ratios[Pairs / 2];
}

Group::Group(const char* name, void (*run)()) { Groups().push_back({name, run}); }

}  // namespace bench

int main(int count, char** arguments) {
    const std::string_view filter = count > 1 ? arguments[1] : "";
    int ownArguments = 1;
    benchmark::Initialize(&ownArguments, arguments);

    auto& groups = bench::Groups();
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    fmt::print("{:<72} {:>9} {:>9}\n", "figure", "value", "limit");
    bool allWithin = true;
    for (const auto& group : groups) {
        if (group.name.find(filter) != std::string_view::npos) allWithin &= bench::RunGroup(group);
    }
    return allWithin ? 0 : 1;
}
