/*
 * Rewrites a force field's size or power frame by frame, either on a timed swing or from what a
 * ray meets. The pulse and the raycast sizer fetch the field from their own object in OnStart, so
 * that has to come before OnFrame, which does nothing if no field was found. The hover trigger
 * works on a field assigned to it instead. The ray drivers share Look, and DrawRay casts through
 * it too, so the gizmo follows the same mask and direction. A value set elsewhere lasts only until
 * the driver next writes it.
 */
#include "game/fields/TSRDrivers.h"

#include "engine/render/Gizmos.h"

using namespace engine;

namespace Tessarine {

void PulseProperties::Describe(TypeBuilder<PulseProperties>& type) {
    type.Field("pulse", &PulseProperties::Pulse);
    type.Field("speed", &PulseProperties::Speed);
    type.Field("minSize", &PulseProperties::MinSize);
    type.Field("maxSize", &PulseProperties::MaxSize);
    type.Field("minBoxSize", &PulseProperties::MinBoxSize);
    type.Field("maxBoxSize", &PulseProperties::MaxBoxSize);
}

void TSR_Pulse::Describe(TypeBuilder<TSR_Pulse>& type) { type.Field("pulseProperties", &TSR_Pulse::_pulseProperties); }

void TSR_Pulse::OnStart() {
    tsr = GetComponent<TSR>();
    if (!tsr || !_pulseProperties.Pulse) return;
    // Size starts at its lower limit, while BoxSize swings on from whatever it holds.
    tsr->Size = _pulseProperties.MinSize;
    pulse_Positive = pulse_PositiveBoxX = pulse_PositiveBoxY = pulse_PositiveBoxZ = true;
}

void TSR_Pulse::OnFrame() {
    if (tsr && tsr->Enable && _pulseProperties.Pulse) CalculatePulse();
}

void TSR_Pulse::CalculatePulse() {
    if (tsr->_shape == Shape::Box) CalculatePulseByBoxSize();
    else CalculatePulseBySize();
}

void TSR_Pulse::CalculatePulseBySize() {
    Swing(tsr->Size, pulse_Positive, _pulseProperties.MinSize, _pulseProperties.MaxSize);
}

void TSR_Pulse::CalculatePulseByBoxSize() {
    const Vector3 min = _pulseProperties.MinBoxSize, max = _pulseProperties.MaxBoxSize;
    // Each axis has its own limits and direction, so the three can turn round at different times.
    Swing(tsr->BoxSize.x, pulse_PositiveBoxX, min.x, max.x);
    Swing(tsr->BoxSize.y, pulse_PositiveBoxY, min.y, max.y);
    Swing(tsr->BoxSize.z, pulse_PositiveBoxZ, min.z, max.z);
}

void TSR_Pulse::Swing(float& value, bool& growing, float min, float max) const {
    const float step = _pulseProperties.Speed * Time::Delta();
    // A frame either moves the value or turns it round, never both. With limits 1 and 5 and a step
    // of 0.2, a value of 4.9 grows to 5.1, rests there for the frame that flips the direction,
    // then falls to 4.9. A value that starts above the maximum turns round and comes back in the
    // same way.
    if (growing ? value <= max : value >= min) value += growing ? step : -step;
    else growing = !growing;
}

void TSRRayDriver::Describe(TypeBuilder<TSRRayDriver>& type) {
    type.Field("layerMask", &TSRRayDriver::_layerMask);
    type.Field("gizmoSize", &TSRRayDriver::gizmoSize);
}

std::optional<RaycastHit> TSRRayDriver::Look(float distance) const {
    return Physics::Raycast(GetTransform().Position(), GetTransform().Forward(), distance, _layerMask);
}

void TSRRayDriver::DrawRay(float distance) const {
    const Vector3 start = GetTransform().Position();
    const auto hit = Look(distance);
    const Vector3 end = hit ? hit->point : start + GetTransform().Forward() * distance;
    Gizmos::SetColor(hit ? Color::Green : Color::White);
    Gizmos::DrawLine(start, end);
    Gizmos::DrawWireSphere(end, gizmoSize);
}

void TSR_SizeByRaycast::Describe(TypeBuilder<TSR_SizeByRaycast>& type) {
    type.Base<TSRRayDriver>();
    type.Field("offsetRaycast", &TSR_SizeByRaycast::OffsetRaycast);
    type.Field("maxTsrSize", &TSR_SizeByRaycast::MaxTsrSize);
    type.Field("dontSizeBoxSizeX", &TSR_SizeByRaycast::DontSizeBoxSizeX);
    type.Field("dontSizeBoxSizeY", &TSR_SizeByRaycast::DontSizeBoxSizeY);
    type.Field("dontSizeBoxSizeZ", &TSR_SizeByRaycast::DontSizeBoxSizeZ);
}

void TSR_SizeByRaycast::OnStart() {
    tsr = GetComponent<TSR>();
    if (tsr) tsr->Size = MaxTsrSize;
}

void TSR_SizeByRaycast::OnFrame() {
    if (!tsr) return;
    const auto hit = Look(MaxTsrSize);
    // A hit at zero distance counts as no obstacle, so the field keeps its full reach.
    const bool isBlocked = hit && hit->distance > 0;
    // The offset is added in both cases. With the defaults, a hit at 4 gives a size of 5 and a
    // clear ray gives 11.
    const float size = (isBlocked ? hit->distance : MaxTsrSize) + OffsetRaycast;
    hitPoint = isBlocked ? hit->point : Vector3::Zero;

    if (tsr->_shape != Shape::Box) {
        tsr->Size = size;
        return;
    }
    if (!DontSizeBoxSizeX) tsr->BoxSize.x = size;
    if (!DontSizeBoxSizeY) tsr->BoxSize.y = size;
    if (!DontSizeBoxSizeZ) tsr->BoxSize.z = size;
}

void TSR_EnableTrigger::Describe(TypeBuilder<TSR_EnableTrigger>& type) {
    type.Base<TSRRayDriver>();
    type.Field("tsr", &TSR_EnableTrigger::Tsr);
    type.Field("tripValue", &TSR_EnableTrigger::TripValue);
    type.Field("maxTripDistance", &TSR_EnableTrigger::MaxTripDistance);
}

void TSR_HoverTrigger::Describe(TypeBuilder<TSR_HoverTrigger>& type) {
    type.Base<TSRRayDriver>();
    type.Field("tsr", &TSR_HoverTrigger::Tsr);
    type.Field("forcePower", &TSR_HoverTrigger::ForcePower);
    type.Field("hoverDistance", &TSR_HoverTrigger::HoverDistance);
    type.Field("maxDistance", &TSR_HoverTrigger::MaxDistance);
}

void TSR_HoverTrigger::OnFrame() {
    const auto hit = Look(MaxDistance);
    const bool isInRange = hit && hit->distance < MaxDistance;
    // The hit is read only when it is in range, so an empty result is never dereferenced. With the
    // defaults, a hit at 1.5 gives 30 * 1.5 / 3 = 15, one at 3 gives 0, and beyond that the power
    // turns negative.
    Tsr->ForcePower = isInRange ? ForcePower * Math::Ratio(HoverDistance - hit->distance, HoverDistance) : 0;
}

}  // namespace Tessarine
