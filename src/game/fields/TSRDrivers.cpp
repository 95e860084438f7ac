#include "game/fields/TSRDrivers.h"

#include "engine/render/Gizmos.h"

using namespace engine;

namespace Tessarine {

void PulseProperties::Describe(TypeBuilder<PulseProperties>& type) {
    type.Field("pulse", &PulseProperties::pulse);
    type.Field("speed", &PulseProperties::speed);
    type.Field("minSize", &PulseProperties::minSize);
    type.Field("maxSize", &PulseProperties::maxSize);
    type.Field("minBoxSize", &PulseProperties::minBoxSize);
    type.Field("maxBoxSize", &PulseProperties::maxBoxSize);
}

void TSR_Pulse::Describe(TypeBuilder<TSR_Pulse>& type) { type.Field("pulseProperties", &TSR_Pulse::pulseProperties); }

void TSR_Pulse::OnStart() {
    tsr = GetComponent<TSR>();
    if (!tsr || !pulseProperties.pulse) return;
    tsr->size = pulseProperties.minSize;
    pulse_Positive = pulse_PositiveBoxX = pulse_PositiveBoxY = pulse_PositiveBoxZ = true;
}

void TSR_Pulse::OnFrame() {
    if (tsr && tsr->enable && pulseProperties.pulse) CalculatePulse();
}

void TSR_Pulse::CalculatePulse() {
    if (tsr->shape == Shape::Box) CalculatePulseByBoxSize();
    else CalculatePulseBySize();
}

void TSR_Pulse::CalculatePulseBySize() {
    Swing(tsr->size, pulse_Positive, pulseProperties.minSize, pulseProperties.maxSize);
}

void TSR_Pulse::CalculatePulseByBoxSize() {
    const Vector3 min = pulseProperties.minBoxSize, max = pulseProperties.maxBoxSize;
    Swing(tsr->boxSize.x, pulse_PositiveBoxX, min.x, max.x);
    Swing(tsr->boxSize.y, pulse_PositiveBoxY, min.y, max.y);
    Swing(tsr->boxSize.z, pulse_PositiveBoxZ, min.z, max.z);
}

void TSR_Pulse::Swing(float& value, bool& growing, float min, float max) const {
    const float step = pulseProperties.speed * Time::Delta();
    if (growing ? value <= max : value >= min) value += growing ? step : -step;
    else growing = !growing;
}

void TSRRayDriver::Describe(TypeBuilder<TSRRayDriver>& type) {
    type.Field("layerMask", &TSRRayDriver::layerMask);
    type.Field("gizmoSize", &TSRRayDriver::gizmoSize);
}

std::optional<RaycastHit> TSRRayDriver::Look(float distance) const {
    return Physics::Raycast(GetTransform().Position(), GetTransform().Forward(), distance, layerMask);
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
    type.Field("offsetRaycast", &TSR_SizeByRaycast::offsetRaycast);
    type.Field("maxTsrSize", &TSR_SizeByRaycast::maxTsrSize);
    type.Field("dontSizeBoxSizeX", &TSR_SizeByRaycast::dontSizeBoxSizeX);
    type.Field("dontSizeBoxSizeY", &TSR_SizeByRaycast::dontSizeBoxSizeY);
    type.Field("dontSizeBoxSizeZ", &TSR_SizeByRaycast::dontSizeBoxSizeZ);
}

void TSR_SizeByRaycast::OnStart() {
    tsr = GetComponent<TSR>();
    if (tsr) tsr->size = maxTsrSize;
}

void TSR_SizeByRaycast::OnFrame() {
    if (!tsr) return;
    const auto hit = Look(maxTsrSize);
    const bool isBlocked = hit && hit->distance > 0;
    const float size = (isBlocked ? hit->distance : maxTsrSize) + offsetRaycast;
    hitPoint = isBlocked ? hit->point : Vector3::Zero;

    if (tsr->shape != Shape::Box) {
        tsr->size = size;
        return;
    }
    if (!dontSizeBoxSizeX) tsr->boxSize.x = size;
    if (!dontSizeBoxSizeY) tsr->boxSize.y = size;
    if (!dontSizeBoxSizeZ) tsr->boxSize.z = size;
}

void TSR_EnableTrigger::Describe(TypeBuilder<TSR_EnableTrigger>& type) {
    type.Base<TSRRayDriver>();
    type.Field("tsr", &TSR_EnableTrigger::tsr);
    type.Field("tripValue", &TSR_EnableTrigger::tripValue);
    type.Field("maxTripDistance", &TSR_EnableTrigger::maxTripDistance);
}

void TSR_HoverTrigger::Describe(TypeBuilder<TSR_HoverTrigger>& type) {
    type.Base<TSRRayDriver>();
    type.Field("tsr", &TSR_HoverTrigger::tsr);
    type.Field("forcePower", &TSR_HoverTrigger::forcePower);
    type.Field("hoverDistance", &TSR_HoverTrigger::hoverDistance);
    type.Field("maxDistance", &TSR_HoverTrigger::maxDistance);
}

void TSR_HoverTrigger::OnFrame() {
    const auto hit = Look(maxDistance);
    const bool isInRange = hit && hit->distance < maxDistance;
    tsr->forcePower = isInRange ? forcePower * Math::Ratio(hoverDistance - hit->distance, hoverDistance) : 0;
}

}  // namespace Tessarine
