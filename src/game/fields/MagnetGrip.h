#pragma once

#include "engine/physics/Collider.h"
#include "game/fields/TSR.h"

/// Lets a field take hold of its body only while her feet are within all of `zones`, or while a field holds the body
/// already. A handle on a rail can move only along it, so once she turns to walk that way, one taken from too far to
/// its side lies beyond the magnet's reach to hers, and one taken from too far along the rail falls out of the back of
/// that reach before it can overtake her: the zones are where a walk along the rail draws it. Elsewhere the body wears
/// `elsewhereTag`, which the magnet's filter passes by, and the ring that floats over what the magnet would lift goes.
class MagnetGrip : public engine::Component {
public:
    std::vector<engine::Ref<engine::Collider>> zones;
    engine::Ref<engine::Transform> player;
    engine::Ref<Tessarine::TSR> field;  ///< Her magnet's, which she switches on and off.
    std::string elsewhereTag;

    static void Describe(engine::TypeBuilder<MagnetGrip>& type);

    void OnCreate();
    void OnStart();
    void OnFixedStep();
    void OnDestroy();

    /// Whether the field may take hold of it with her feet there.
    bool Admits(engine::Vector3 feet) const;
    /// Whether her magnet would take hold of it if she switched it on now: it is off and she stands where it may. Its
    /// reach lies ahead of her, and she turns to the handle as it comes on.
    bool WouldTake() const;
    /// Of the grips in the scene, one that would let a field take its body with her feet there; none if none would.
    static engine::Ref<MagnetGrip> Admitting(engine::Vector3 feet);
    /// Whether a field held it in its latest step.
    bool IsHeld() const { return held; }
    /// Round the places from which it may be taken; empty where there are none.
    engine::Bounds ZoneBounds() const;

private:
    void Pushed(engine::Ref<Tessarine::TSR> field, engine::Ref<engine::Rigidbody> body,
                engine::Ref<engine::Collider> coll);
    bool IsReady() const;
    void Choose();

    std::string ownTag;
    bool pushed = false;  ///< Since the last physics step.
    bool held = false;
};
