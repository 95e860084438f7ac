#pragma once

#include "game/fields/TSR.h"

/// Add-ons that drive a field's size, switch or power from frame to frame.
namespace Tessarine {

struct PulseProperties {
    bool Pulse = true;
    float Speed = 10;  ///< Units a second.
    float MinSize = 1, MaxSize = 5;
    engine::Vector3 MinBoxSize{1, 1, 1}, MaxBoxSize{5, 5, 5};

    static void Describe(engine::TypeBuilder<PulseProperties>& type);
};

/// Makes the field on its object breathe. It turns round just beyond each limit.
class TSR_Pulse : public engine::Component {
public:
    PulseProperties _pulseProperties;

    static void Describe(engine::TypeBuilder<TSR_Pulse>& type);

    void OnStart();
    void OnFrame();

private:
    void CalculatePulse();
    void CalculatePulseBySize();
    void CalculatePulseByBoxSize();
    void Swing(float& value, bool& growing, float min, float max) const;

    engine::Ref<TSR> tsr;
    // Whether each measure is growing.
    bool pulse_Positive = false;
    bool pulse_PositiveBoxX = false, pulse_PositiveBoxY = false, pulse_PositiveBoxZ = false;
};

/// Looks along its object's forward.
class TSRRayDriver : public engine::Component {
public:
    engine::LayerMask _layerMask = engine::LayerMask::All();
    float gizmoSize = 0.25f;

    static void Describe(engine::TypeBuilder<TSRRayDriver>& type);

protected:
    std::optional<engine::RaycastHit> Look(float distance) const;
    void DrawRay(float distance) const;
};

/// Makes the field on its object reach just past the nearest obstacle.
class TSR_SizeByRaycast : public TSRRayDriver {
public:
    float OffsetRaycast = 1;
    float MaxTsrSize = 10;
    bool DontSizeBoxSizeX = false, DontSizeBoxSizeY = false, DontSizeBoxSizeZ = false;

    static void Describe(engine::TypeBuilder<TSR_SizeByRaycast>& type);

    void OnStart();
    void OnFrame();
    void OnDrawGizmos() { DrawRay(MaxTsrSize); }

    /// Zero while the ray hits nothing.
    engine::Vector3 HitPoint() const { return hitPoint; }

private:
    engine::Ref<TSR> tsr;
    engine::Vector3 hitPoint;
};

/// A trip ray that switches a field.
class TSR_EnableTrigger : public TSRRayDriver {
public:
    engine::Ref<TSR> Tsr;
    bool TripValue = true;  ///< Whether the field is on while something crosses the ray.
    float MaxTripDistance = 10;

    static void Describe(engine::TypeBuilder<TSR_EnableTrigger>& type);

    void OnStart() { Tsr->Enable = !TripValue; }
    void OnFrame() { Tsr->Enable = Look(MaxTripDistance) ? TripValue : !TripValue; }
    void OnDrawGizmos() { DrawRay(MaxTripDistance); }
};

/// Has a field push what is nearer than `HoverDistance` and pull what is further.
class TSR_HoverTrigger : public TSRRayDriver {
public:
    engine::Ref<TSR> Tsr;
    float ForcePower = 30;  ///< At no distance at all.
    float HoverDistance = 3;
    float MaxDistance = 10;

    static void Describe(engine::TypeBuilder<TSR_HoverTrigger>& type);

    void OnFrame();
    void OnDrawGizmos() { DrawRay(MaxDistance); }
};

}  // namespace Tessarine
