// Passes GCC's coverage calls on to libFuzzer, which knows only Clang's.

#include <cstdint>

namespace {

[[gnu::used, gnu::section("__libfuzzer_extra_counters")]] std::uint8_t counters[1 << 17];

}  // namespace

extern "C" {

[[gnu::no_sanitize_address]] void __wrap___sanitizer_cov_trace_pc() {
    ++counters[reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)) / 4 % sizeof counters];
}

void __sanitizer_cov_trace_cmpf(float, float) {}
void __sanitizer_cov_trace_cmpd(double, double) {}
}
