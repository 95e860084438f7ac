/*
 * Watches a puzzle's count of lapses and turns each change into a short message. The kind of lapse
 * picks a string key, the key goes to the text, and a timer restarts. The fader shows the band
 * while that timer runs and the puzzle is unsolved.
 */
#include "game/puzzles/BeamNote.h"

#include "engine/locale/LocalizedText.h"
#include "engine/scene/Time.h"
#include "engine/types/TypeBuilder.h"
#include "engine/ui/Fader.h"
#include "game/puzzles/RayPuzzle.h"

using namespace engine;

void BeamNote::Describe(TypeBuilder<BeamNote>& type) {
    type.Field("puzzle", &BeamNote::puzzle);
    type.Field("seconds", &BeamNote::seconds).AtLeast(0.5f);
}

std::string_view BeamNote::KeyOf(const RayPuzzle& puzzle) {
    using enum RayPuzzle::Mishap;
    using Refusal = RayPuzzle::Refusal;
    const auto [mishap, refusal] = puzzle.lapse;
    switch (mishap) {
        case ThinAir:
            return refusal == Refusal::TooFar   ? "beam.lost.beyond"
                   : refusal == Refusal::Linked ? "beam.lost.linked"
                                                : "beam.lost.far";
        // Two points have no order to get wrong, so such a puzzle is told as a miss.
        case WrongChain: return puzzle.solution.size() == 2 ? "beam.lost.missed" : "beam.lost.order";
        case Overstretched:
        case CarriedOff: return "beam.lost.stretched";
        case Swarm: return "beam.lost.swarm";
        // Only without a mishap does the refusal below decide the key. A chain taken back returns
        // at once and says nothing.
        case None: break;
        case TakenBack: return {};
    }
    switch (refusal) {
        case Refusal::Asleep: return "beam.refused.asleep";
        case Refusal::NotAnEnd: return "beam.refused.end";
        case Refusal::OutOfReach: return "beam.refused.far";
        default: return {};
    }
}

void BeamNote::OnStart() {
    fader = GetComponent<Fader>();
    text = GetComponentInChildren<LocalizedText>(true);
    // Starting from the present count keeps lapses from before the start from being told.
    if (puzzle) told = puzzle->lapses;
}

void BeamNote::OnFrame() {
    if (!puzzle || !fader) return;
    if (puzzle->lapses != told) {
        told = puzzle->lapses;
        const std::string_view key = KeyOf(*puzzle);
        // A lapse without a key leaves an earlier message and its remaining time as they are.
        if (!key.empty() && text) text->key = key, left = seconds;
    }
    left = Math::Max(left - Time::Delta(), 0);
    fader->shown = left > 0 && !puzzle->solved;
}
