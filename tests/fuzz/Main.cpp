// What libFuzzer calls. FUZZ_TARGET names the target.

#include <cstdint>
#include <cstdlib>

#include "harness/Harness.h"
#include "support/FuzzTargets.h"

namespace {

// An unset variable matches no target and ends the process with status 2, as an unknown name does.
const FuzzTarget& ChosenTarget() {
    const char* name = std::getenv("FUZZ_TARGET");
    for (const FuzzTarget& target : FuzzTarget::All()) {
        if (name && std::string_view(name) == target.name) return target;
    }
    engine::Log::Error("FUZZ_TARGET must be the name of a folder in tests/data/fuzz");
    std::exit(2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const FuzzTarget& target = ChosenTarget();
    // Built on the first input, shared by all later ones and never destroyed.
    static Harness& game = *new Harness(Harness::Scope::Game);
    target.feed(game, {reinterpret_cast<const char*>(bytes), size});
    // Emptied after each input, so that messages and errors do not pile up over a run.
    game.logLines.clear();
    game.TakeErrors();
    return 0;
}
