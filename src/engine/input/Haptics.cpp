#include "engine/input/Haptics.h"

#include <SDL.h>

#include <string_view>
#include <utility>

#include "engine/input/Devices.h"
#include "engine/math/Math.h"
#include "engine/scene/Time.h"

namespace engine::Haptics {
namespace {

/// What SDL calls a phone's own vibrator. Its other haptic devices are pads and wheels.
constexpr std::string_view VibratorName = "VIBRATOR_SERVICE";

bool hasLooked = false;
SDL_Haptic* vibrator = nullptr;
Effect effect;
float endTime = 0;

}  // namespace

void Initialize() {
    if (std::exchange(hasLooked, true) || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    for (int index = 0; index < SDL_NumHaptics() && !vibrator; ++index) {
        const char* name = SDL_HapticName(index);
        if (name && name == VibratorName) vibrator = SDL_HapticOpen(index);
    }
    if (vibrator && SDL_HapticRumbleInit(vibrator) != 0) Close();
}

// SDL has no way to set a vibrator's frequency; it runs at its own.
void PlayConstant(float amplitude, float frequency, float seconds) {
    effect = {Math::Clamp01(amplitude), Math::Clamp01(frequency), Math::Max(seconds, 0)};
    endTime = Time::UnscaledNow() + effect.seconds;
    if (vibrator) SDL_HapticRumblePlay(vibrator, effect.amplitude, Math::RoundToInt(effect.seconds * 1000));
}

void Stop() {
    endTime = 0;
    if (vibrator) SDL_HapticRumbleStop(vibrator);
}

std::optional<Effect> Playing() { return Time::UnscaledNow() < endTime ? std::optional(effect) : std::nullopt; }

void Close() {
    Stop();
    if (vibrator) SDL_HapticClose(std::exchange(vibrator, nullptr));
}

}  // namespace engine::Haptics
