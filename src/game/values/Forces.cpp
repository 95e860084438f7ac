/*
 * Steps the rotation spring: `force` is turned towards the target, then `value` is turned by a
 * share of `force`.
 */
#include "game/values/Forces.h"

using namespace engine;

namespace Forces {
namespace {

Quaternion FractionOf(Quaternion rotation, float fraction) {
    return LerpUnclamped(Quaternion::Identity, rotation, fraction);
}

}  // namespace

Quaternion QuaternionForce::Update(Quaternion target, float dt, bool shortest) {
    Advance(dt, [&](float seconds) {
        if (shortest) target = Slerp(value, target, 1);
        // Products stand where `Vector3Force` has sums, so the order of the factors matters.
        force = FractionOf(target * Inverse(value), seconds) * FractionOf(force, 1 - damp * seconds);
        value = FractionOf(force, speed * seconds) * value;
    });
    return value;
}

}  // namespace Forces
