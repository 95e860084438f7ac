#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string_view>

#include "harness/Allocations.h"
#include "harness/Harness.h"

namespace bench {

/// Prints one row of the table: `ok` if the value is within the limit, else `over`.
void Report(std::string_view name, double value, double limit, std::string_view unit);

/// The median wall time of one call of `work`, in seconds, as Google Benchmark measures it.
double Seconds(const std::function<void()>& work);

/// How many times longer `measured` takes than `baseline`: the median over many pairs of runs, the two of each pair
/// right after each other, so that a change in the other load on the machine weighs on both alike.
double RatioInTurns(const std::function<void()>& measured, const std::function<void()>& baseline);

struct Group {
    Group(const char* name, void (*run)());
};

}  // namespace bench

/// Defines a group of rows. Each group runs in a process of its own; `./bench Name` runs those that match.
#define BENCH_GROUP(Name)                                      \
    static void Bench##Name();                                 \
    static const bench::Group Name##Group(#Name, Bench##Name); \
    static void Bench##Name()
