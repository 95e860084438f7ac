#pragma once

#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/scripting/Condition.h"

namespace engine {
class Renderer;
class SoundEmitter;
}  // namespace engine

/// How long something that holds for a while, such as a rung chime, has left. It counts `seconds` down from the moment
/// its object is switched on, as a script's wait does, and sounds `tick` ever more often as the time runs out, so
/// that she hears it wherever she is.
class Countdown : public engine::Component {
public:
    /// A countdown this long or longer never runs out, and shows nothing: a chime's default.
    static constexpr float Forever = 1e8f;

    float seconds = 10;
    engine::Ref<engine::SoundEmitter> tick;  ///< Optional.
    float slowTick = 1;                      ///< Seconds between ticks as it starts.
    float fastTick = 0.2f;                   ///< Seconds between ticks as it ends.

    static void Describe(engine::TypeBuilder<Countdown>& type);

    void OnEnable();
    void OnFrame();

    /// Seconds left; none while it is off, once it has run out, and if it never does.
    std::optional<float> SecondsLeft() const;
    /// The share of `seconds` that is left, from 1 to 0; none as for `SecondsLeft`.
    std::optional<float> ShareLeft() const;

private:
    float elapsed = 0, sinceTick = 0;
};

/// Shows, where something that waits for `when` stands, how long it has left: while a countdown of the objects that
/// they read runs, its renderer draws a ring (a material with `_Arc`) whose arc wanes with the share of the time
/// left, and blinks through the last `warnFor` seconds. Of several, the one with the least left counts.
class TimeLeft : public engine::Component {
public:
    std::vector<engine::Condition> when;
    float warnFor = 3;
    float blinksPerSecond = 3;

    static void Describe(engine::TypeBuilder<TimeLeft>& type);

    void OnStart();
    void OnLateFrame();

private:
    void Show(const Countdown& countdown);

    engine::Ref<engine::Renderer> ring;
    std::vector<engine::Ref<Countdown>> countdowns;
    engine::Color color;
};
