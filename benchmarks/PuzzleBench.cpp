#include "Bench.h"
#include "game/puzzles/RayPuzzle.h"

using namespace engine;

BENCH_GROUP(Beams) {
    constexpr int Beams = 10;

    Harness harness(Harness::Scope::Game);
    harness.LoadSceneFile("workbench/beams");
    harness.RunSeconds(2);

    // Nine links, and the beam to the player, who stands at the last point. All are near their full length.
    RayPuzzle& puzzle = Harness::Find<RayPuzzle>("Beams");
    Harness::Find("PLAYER").GetTransform().SetPosition(Horizontal(puzzle.rayPoints.back().Pos()));
    for (int point = 0; point < Beams; ++point) {
        puzzle.closest = point;
        puzzle.ButtonPress(point > 0, point - 1);
    }
    harness.RunSeconds(1);
    if (CountOf(puzzle.connection) != Beams || puzzle.resetting) throw Error("The chain did not hold");

    const auto frame = [&] { puzzle.OnFrame(); };
    bench::Report("beams: allocations in a frame", static_cast<double>(AllocationsIn(frame)), 0, "");
    // Ten casts of up to 60 units and the state of each link: at most one and a half reference steps.
    bench::Report("beams: a puzzle with 10 live beams", bench::AgainstReference(frame), 1.5, "ref");
}
