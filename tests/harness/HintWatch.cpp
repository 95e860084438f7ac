#include "harness/HintWatch.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/locale/LocalizedText.h"
#include "engine/scripting/StateMachine.h"
#include "engine/ui/Fader.h"

using namespace engine;

namespace {

/// As good as faded in: the last step of the fade is too slow to see.
constexpr float InFull = 0.95f;

/// Looks apart within which two hints count as done at once: each sees its step done in the frame after it is, or in
/// the same frame, as it comes before or after the puzzle in the scene.
constexpr int SameMoment = 1;

/// The prefab's text, below the object whose state machine decides when it shows.
constexpr std::string_view TextPath = "Screen/Band/Hint Text";

bool Shows(const Fader& screen) { return screen.Owner().IsActive() && screen.Opacity() > 0; }

}  // namespace

void HintWatch::Look() {
    if (looks++ == 0) FindHints();

    const Hint* showing = nullptr;
    for (Hint& hint : hints) {
        if (!hint.machine || !hint.screen) continue;
        Follow(hint);
        if (!Shows(*hint.screen)) continue;
        if (showing) {
            std::string overlap = showing->name + " and " + hint.name + " show at once";
            if (std::ranges::find(overlaps, overlap) == overlaps.end()) overlaps.push_back(std::move(overlap));
        }
        showing = &hint;
    }
}

void HintWatch::FindHints() {
    for (const Ref<LocalizedText>& text : SceneObject::FindComponents<LocalizedText>(true)) {
        const Ref<Transform> band = text->GetTransform().Parent();
        const Ref<Transform> screen = band ? band->Parent() : nullptr;
        const Ref<Transform> root = screen ? screen->Parent() : nullptr;
        if (!root || root->Find(TextPath).Get() != &text->GetTransform()) continue;

        const Vector3 at = root->Position();
        hints.push_back({.machine = root->Owner().GetComponent<StateMachine>(),
                         .screen = screen->Owner().GetComponent<Fader>(),
                         .name = fmt::format("\"{}\" at ({:.0f}, {:.0f})", text->key, at.x, at.z)});
    }
}

void HintWatch::Follow(Hint& hint) {
    if (hint.doneAt >= 0 || !hint.machine->Owner().IsActive()) return;
    const std::string& state = hint.machine->ActiveStateName();
    if (state == "Done") {
        hint.doneAt = looks;
    } else if (state == "Near") {
        if (hint.firstNear < 0) hint.firstNear = looks;
        if (hint.screen->Opacity() >= InFull) hint.shownInFull = true;
    }
}

std::vector<std::string> HintWatch::Faults() const {
    std::vector<std::string> faults = overlaps;
    for (const Hint& hint : hints) {
        if (hint.firstNear < 0) {
            faults.push_back(hint.name + (hint.doneAt >= 0 ? " is done before she comes near it" : " never shows"));
        } else if (hint.doneAt >= 0 && !hint.shownInFull) {
            faults.push_back(hint.name + " is done before it has shown in full");
        }
    }
    FaultsOfOrder(faults);
    return faults;
}

/// Of the hints that are done, the one that she came to first is done first.
void HintWatch::FaultsOfOrder(std::vector<std::string>& faults) const {
    std::vector<const Hint*> done;
    for (const Hint& hint : hints) {
        if (hint.firstNear >= 0 && hint.doneAt >= 0) done.push_back(&hint);
    }
    std::ranges::stable_sort(done, {}, &Hint::firstNear);
    const Hint* latest = nullptr;  // Of those met earlier, the one done last.
    for (const Hint* hint : done) {
        if (latest && hint->doneAt < latest->doneAt - SameMoment)
            faults.push_back(latest->name + " shows before " + hint->name + ", but is done after it");
        if (!latest || hint->doneAt > latest->doneAt) latest = hint;
    }
}
