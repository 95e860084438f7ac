#pragma once

#include <cstddef>

/// Calls of `operator new` that the program itself has made on this thread; the graphics driver's do not count.
/// Always zero under the sanitisers, which own the allocator.
std::size_t AllocationCount();

template <class Work> std::size_t AllocationsIn(Work&& work) {
    const std::size_t before = AllocationCount();
    work();
    return AllocationCount() - before;
}
