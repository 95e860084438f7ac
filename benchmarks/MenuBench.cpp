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
        const double seconds = bench::Seconds([] {
            DM::Tick();
            Notifications::DN::Tick();
            DM::DrawGui();
            Notifications::DN::DrawGui();
        });
        bench::Report(name, seconds * 1e6, 1, "us");
    };
    report("hidden debug menu, a frame");
    DM::SetInput(std::make_shared<MappedInput>(engine::InputPlayer::Find(0)));
    report("hidden debug menu on the input map, a frame");
}
