#pragma once

#include <array>

#include "engine/math/Random.h"
#include "harness/Devices.h"

class Harness;

namespace engine {
class Transform;
}

/// Plays with no sense at all, but the same way for the same seed: pad, keys and fingers, the pause and debug menus,
/// a window that loses the focus, and frames from a millisecond to a third of a second.
class RandomPlayer {
public:
    RandomPlayer(Harness& game, std::uint64_t seed) : harness(game), random(seed) {}

    /// RANDOM_PLAY_SEED, for those who want another game than the usual one.
    static int SeedFromEnvironment();

    /// Changes some of the input, and runs a frame.
    void PlayFrame();
    /// Takes its hands off everything, closes the debug menu, and lets time run as usual.
    void LetGo();

    bool Chance(float probability) { return random.Value() < probability; }

    VirtualPad pad;

private:
    void UsePad();
    void UseMenus();
    void UseKeys();
    void UseFingers();
    float NextFrameTime();
    engine::Vector2 ScreenPoint();

    struct Touch {
        Finger finger;
        bool isDown = false;
    };

    Harness& harness;
    engine::Random random;  ///< Its own, so that it takes no numbers from the game.
    std::array<Touch, 3> touches;
    int framesLeftInMenu = 0;
};

/// Calls `visit` with every transform of the scene, in order.
void ForEachTransform(const std::function<void(const engine::Transform&)>& visit);
