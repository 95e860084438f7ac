#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// Calls of `operator new` that the program itself has made on this thread; the graphics driver's do not count.
/// Always zero under the sanitisers, which own the allocator.
std::size_t AllocationCount();

template <class Work> std::size_t AllocationsIn(Work&& work) {
    const std::size_t before = AllocationCount();
    work();
    return AllocationCount() - before;
}

/// With ALLOCATION_TRACES set, the stacks of the first allocations counted on this thread since the last call, each
/// as its return addresses, innermost first; otherwise empty.
std::vector<std::vector<void*>> TakeAllocationStacks();
/// A stack's calls, one a line with its function and source line, inlined calls included, from the call that
/// allocated out to the harness.
std::string DescribeStack(const std::vector<void*>& stack);
