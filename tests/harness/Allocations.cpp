#include "harness/Allocations.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>

namespace {

thread_local std::size_t count = 0;

/// The stacks of the allocations counted since they were last taken, as far as there is room.
constexpr int MostStacks = 16, MostDepth = 40;
struct Stack {
    std::array<void*, MostDepth> calls;
    int depth;
};
thread_local std::array<Stack, MostStacks> stacks;
thread_local int stackCount = 0;
/// While a stack is noted or they are taken, which may allocate too.
thread_local bool paused = false;

bool Traces() {
    static const bool traces = std::getenv("ALLOCATION_TRACES") != nullptr;
    return traces;
}

[[maybe_unused]] void NoteStack() {
    if (stackCount == MostStacks || paused || !Traces()) return;
    paused = true;
    Stack& stack = stacks[stackCount++];
    stack.depth = backtrace(stack.calls.data(), MostDepth);
    paused = false;
}

/// Where `address` is, as addr2line names it: a line for each call that was inlined there.
std::string NamePlace(void* address) {
    Dl_info place{};
    if (dladdr(address, &place) == 0 || place.dli_fname == nullptr) return fmt::format("{}\n", address);
    // A return address is just past its call, which is the line to name.
    const std::uintptr_t offset =
        reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(place.dli_fbase) - 1;
    std::string lines;
    if (FILE* named = popen(fmt::format("addr2line -C -f -i -p -e '{}' {:#x}", place.dli_fname, offset).c_str(), "r")) {
        for (char line[4096]; std::fgets(line, sizeof line, named);) lines += line;
        pclose(named);
    }
    return lines;
}

const std::string& Place(void* address) {
    static std::map<void*, std::string> named;
    const auto [place, isNew] = named.try_emplace(address);
    if (isNew) place->second = NamePlace(address);
    return place->second;
}

}  // namespace

std::size_t AllocationCount() { return count; }

std::vector<std::vector<void*>> TakeAllocationStacks() {
    std::vector<std::vector<void*>> taken;
    paused = true;
    for (int i = 0; i < stackCount; ++i)
        taken.emplace_back(stacks[i].calls.begin(), stacks[i].calls.begin() + stacks[i].depth);
    stackCount = 0;
    paused = false;
    return taken;
}

std::string DescribeStack(const std::vector<void*>& stack) {
    std::string lines;
    for (void* address : stack) {
        const std::string& place = Place(address);
        if (place.find("Harness::") != std::string::npos) break;
        // The allocator and the standard library's templates round it say nothing of the cause.
        if (place.find("Allocations.cpp") != std::string::npos || place.find("/usr/include/") != std::string::npos)
            continue;
        lines += place;
    }
    return lines;
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

// The bounds of this program's own code, from the linker.
extern "C" char __executable_start, etext;

namespace {

void* Allocate(std::size_t size, const void* caller) {
    if (caller >= &__executable_start && caller < &etext) {
        ++count;
        NoteStack();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return Allocate(size, __builtin_return_address(0)); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

#endif
