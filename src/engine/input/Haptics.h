#pragma once

#include <optional>

/// The phone's own vibrator. Where there is none, nothing is felt and all else works the same.
namespace engine::Haptics {

struct Effect {
    float amplitude = 0, frequency = 0;  ///< Both in 0..1.
    float seconds = 0;
};

/// Looks for the vibrator, once.
void Initialize();
/// Replaces whatever is playing.
void PlayConstant(float amplitude, float frequency, float seconds);
void Stop();
/// The effect that has neither run out nor been stopped.
std::optional<Effect> Playing();

}  // namespace engine::Haptics
