#pragma once

#include "game/player/PlayerAssets.h"

namespace engine {
class CharacterController;
}

/// The flying jump. While its button is held, a pulley rises toward a ceiling above the ground she took off from, and
/// she is drawn up after it. All heights are world heights of the bottom of her capsule.
class PlayerFlight {
public:
    /// How things stand in this frame.
    struct Situation {
        const Refactor::PlayerJumpConfig& config;
        const engine::CharacterController& capsule;
        engine::LayerMask ceilingLayers;
        bool buttonHeld, grounded;
        float base;  ///< Where she is.
        float groundY, maxHeight, gravity;
    };

    struct Result {
        bool flying = false;  ///< Lifted, or well off the ground.
        bool lifted = false;  ///< The button is at work.
        bool rising = false;  ///< It has overcome her fall.
    };

    void Refill(const Refactor::PlayerJumpConfig& config) { currentFlyEnergy = config.flyEnergy; }
    /// Runs one frame, and changes her vertical speed `rise`.
    Result Update(const Situation& now, float& rise);

    float Height() const { return currentFlyHeight; }
    /// The share of her strength that is left, from 1 when it is full (or has no limit) to 0 when it lifts her no more.
    float Strength(const Refactor::PlayerJumpConfig& config) const;

private:
    Result Lift(const Situation& now, float& rise);
    void BrakeFall(const Situation& now, float& rise);
    void RaisePulley(const Situation& now);
    /// Returns her vertical speed.
    float FollowPulley(const Situation& now);
    void Recharge(const Refactor::PlayerJumpConfig& config);

    float flyPulley = 0;
    float currentFlyHeight = 0;  ///< Trails the pulley.
    float currentFlyEnergy = 0;  ///< Seconds.
    float flyGroundHeight = 0;   ///< What the ceiling is measured from. Only a braked fall lowers it.
};
