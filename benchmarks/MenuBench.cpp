#include "Bench.h"
#include "devtools/menu/DM.h"
#include "devtools/notices/DN.h"
#include "game/debug/MappedInput.h"
#include "harness/Harness.h"

using namespace Kestrom;

BENCH_GROUP(DebugMenu) {
    Harness game(Harness::Scope::Game);
    game.RunFrames(1);
    const auto report = [](std::string_view name) {
        const auto frame = [] {
            DM::Tick();
            Notifications::DN::Tick();
            DM::DrawGui();
            Notifications::DN::DrawGui();
        };
        // Hidden, it only looks at its keys: a hundredth of a reference step at most.
        bench::Report(name, bench::AgainstReference(frame), 0.01, "ref");
    };
    report("hidden debug menu, a frame");
    DM::SetInput(std::make_shared<MappedInput>(engine::InputPlayer::Find(0)));
    report("hidden debug menu on the input map, a frame");
}
