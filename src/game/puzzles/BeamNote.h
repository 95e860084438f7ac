#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class Fader;
class LocalizedText;
}  // namespace engine
class RayPuzzle;

/// Says in a band over the hints why a beam puzzle's chain was lost, or why a snap beside one of its points linked
/// nothing, so that she can tell a snap too far from an orb from a chain in the wrong order. The `Fader` beside it
/// shows the `LocalizedText` below it for a few seconds.
class BeamNote : public engine::Component {
public:
    engine::Ref<RayPuzzle> puzzle;
    float seconds = 4;  ///< How long it says each.

    static void Describe(engine::TypeBuilder<BeamNote>& type);

    /// The string-table key that tells the puzzle's latest lapse, or empty where it needs no telling.
    static std::string_view KeyOf(const RayPuzzle& puzzle);

    void OnStart();
    void OnFrame();

private:
    engine::Ref<engine::Fader> fader;
    engine::Ref<engine::LocalizedText> text;
    int told = 0;
    float left = 0;  ///< Seconds.
};
