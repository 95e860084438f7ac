/*
 * Turns the held button into a vertical speed, one frame at a time. A lift first brakes any fall,
 * then raises the pulley and takes her speed from the height that trails it. Without a lift both
 * heights go back to where she is, and her energy returns while she is grounded. The heights and
 * the energy carry over between frames and the steps scale with the frame time, so this must run
 * once a frame.
 */
#include "game/player/PlayerFlight.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

/// From this height above the ground a fall counts as flight.
constexpr float FlyingClearance = 0.75f;

float PulleySpeed(const PlayerFlight::Situation& now) { return now.config.flyUpSpeed * now.maxHeight; }

std::optional<RaycastHit> FindCeiling(const CharacterController& capsule, LayerMask layers) {
    const Transform& transform = capsule.GetTransform();
    return Physics::SphereCast(transform.TransformPoint(capsule.Center()), capsule.Radius() * transform.WorldScale().x,
                               Vector3::Up, capsule.Height() / 2 + capsule.SkinWidth(), layers,
                               Physics::Triggers::Ignore);
}

}  // namespace

PlayerFlight::Result PlayerFlight::Update(const Situation& now, float& rise) {
    flyGroundHeight = Math::Max(flyGroundHeight, now.groundY);
    // A `flyEnergy` of zero or less means no limit, so an empty store stops her only where a limit
    // is set.
    if (now.buttonHeld && (currentFlyEnergy > 0 || now.config.flyEnergy <= 0)) return Lift(now, rise);

    currentFlyHeight = flyPulley = now.base;
    if (now.grounded) {
        Recharge(now.config);
        return {};
    }
    // Let go in mid-air, she loses the pulley's speed on top of gravity: with gravity -10 and a
    // pulley speed of 3, her rise shrinks by 13 a second. A fall is left as it is here.
    if (rise > 0) rise += (now.gravity - PulleySpeed(now)) * Time::Delta();
    return {.flying = now.base - now.capsule.SkinWidth() - now.groundY > FlyingClearance};
}

PlayerFlight::Result PlayerFlight::Lift(const Situation& now, float& rise) {
    if (rise < 0) BrakeFall(now, rise);
    // Braking may have just ended the fall, and then the pulley starts to draw her in this same
    // frame.
    const bool rising = rise >= 0;
    if (rising) {
        RaisePulley(now);
        rise = FollowPulley(now);
    }
    if (now.config.flyEnergy > 0) currentFlyEnergy -= Time::Delta();
    return {.flying = true, .lifted = true, .rising = rising};
}

void PlayerFlight::BrakeFall(const Situation& now, float& rise) {
    rise += (PulleySpeed(now) - 2 * now.gravity) * Time::Delta();
    // While she still falls the pulley goes down with her, to where this frame will take her, so
    // that the later rise starts there and not from an old height.
    if (rise < 0) currentFlyHeight = flyPulley = now.base + rise * Time::Delta();
    if (flyGroundHeight > now.groundY) flyGroundHeight = Math::Min(flyGroundHeight, flyPulley);
}

void PlayerFlight::RaisePulley(const Situation& now) {
    const float lowest = Math::Max(now.base, flyGroundHeight);
    currentFlyHeight = Math::Max(currentFlyHeight, lowest);
    // The pulley never starts below her or below the take-off ground, but the limit on the next
    // line wins over both.
    flyPulley = Math::Max(flyPulley + PulleySpeed(now) * Time::Delta(), lowest);
    flyPulley = Math::Min(flyPulley, flyGroundHeight + now.maxHeight);

    const auto ceiling = FindCeiling(now.capsule, now.ceilingLayers);
    if (ceiling && ceiling->point.y < flyPulley) flyPulley = ceiling->point.y - now.capsule.Height();
}

float PlayerFlight::FollowPulley(const Situation& now) {
    const float smoothing = now.config.flySmoothing;
    currentFlyHeight = smoothing > 0 ? Math::Lerp(currentFlyHeight, flyPulley, Time::Delta() / smoothing) : flyPulley;
    // Smoothing above 1 also lowers the top speed: a pulley speed of 3 with a smoothing of 2
    // allows 1.5. Only the rise is capped, so the result is negative when the pulley is held below
    // her.
    const float topSpeed = PulleySpeed(now) * (smoothing > 0 ? Math::Clamp01(1 / smoothing) : 1);
    return Math::Min((currentFlyHeight - now.base) / Time::Delta(), topSpeed);
}

float PlayerFlight::Strength(const Refactor::PlayerJumpConfig& config) const {
    return config.flyEnergy <= 0 ? 1 : Math::Clamp01(Math::Ratio(currentFlyEnergy, config.flyEnergy));
}

void PlayerFlight::Recharge(const Refactor::PlayerJumpConfig& config) {
    if (config.flyEnergy <= 0) return;
    if (config.flyRechargeTime <= 0) return Refill(config);
    // An energy of 3 with a recharge time of 1.5 comes back at 2 a second.
    const float gained = config.flyEnergy / config.flyRechargeTime * Time::Delta();
    currentFlyEnergy = Math::Min(currentFlyEnergy + gained, config.flyEnergy);
}
