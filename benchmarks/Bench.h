#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/Allocations.h"
#include "harness/Harness.h"

// Every timing is judged against a baseline timed in the same process, in turns with it, so that what else loads the
// machine weighs on both alike: its plain equivalent where there is one, else the reference step below. The absolute
// time is printed beside the ratio, for information only.

namespace bench {

/// A piece of work timed in turns with its baseline.
struct Timing {
    double seconds = 0;  ///< Of one call of the work: the median over its runs.
    double ratio = 0;    ///< Of one call of the work to one of the baseline: the median over pairs of runs.
};

/// Prints one row of the table: `ok` if the value is within the limit, else `over`; then `measured`, which is only
/// information.
void Report(std::string_view name, double value, double limit, std::string_view unit, std::string_view measured = {});
/// A timing's ratio, against its limit, with its absolute time beside it.
void Report(std::string_view name, const Timing& timing, double limit, std::string_view unit);

/// A time in seconds as text, in the unit that suits it.
std::string Measured(double seconds);

/// What the work and the baseline each need around them, where the two cannot stand side by side, such as two scenes.
/// Each runs before every run of its own side, outside the time.
struct SetUps {
    std::function<void()> work, baseline;
};

/// Times `work` and `baseline` in turns. Each run is as many calls as last about a millisecond, the baseline's as
/// long as the work's; which of the two comes first alternates from pair to pair.
Timing InTurns(const std::function<void()>& work, const std::function<void()>& baseline, const SetUps& setUps = {});

/// The yardstick for work that has no plain equivalent: 2,048 bodies, each of which steers toward the one that an
/// index names, moves and slows, eight times over from the same start. It is float work over an array with an
/// indirection for each item, as most of the game's code is, so it speeds up and slows down with the machine as that
/// code does. Rows measured against it have the unit "ref": so many of these steps would take as long.
void ReferenceStep();

/// The work against `ReferenceStep`.
inline Timing AgainstReference(const std::function<void()>& work) { return InTurns(work, ReferenceStep); }

/// Runs `ReferenceStep` for about `seconds` and returns the time of one, so that work timed once at a time can take
/// turns with it.
double ReferenceStepsFor(double seconds);

/// The value at that share of the way up the sorted samples.
double Percentile(std::vector<double> samples, double share);

struct Group {
    Group(const char* name, void (*run)());
};

}  // namespace bench

/// Defines a group of rows. Each group runs in a process of its own; `./bench Name` runs those that match.
#define BENCH_GROUP(Name)                                      \
    static void Bench##Name();                                 \
    static const bench::Group Name##Group(#Name, Bench##Name); \
    static void Bench##Name()
