#pragma once

#include "engine/physics/Collider.h"
#include "game/fields/TSR.h"

/// Lets a field take hold of its body only while she stands in `zone`, or while a field holds the body already. A
/// handle on a rail can move only along it, so once she turns to walk that way, one taken from too far to its side lies
/// beyond the magnet's reach to hers, and one taken from too far along the rail falls out of the back of that reach
/// before it can overtake her: the zone is where a walk along the rail draws it. Elsewhere the body wears
/// `elsewhereTag`, which the magnet's filter passes by, and the ring that floats over what the magnet would lift goes.
class MagnetGrip : public engine::Component {
public:
    engine::Ref<engine::Collider> zone;  ///< Where her feet may be.
    engine::Ref<engine::Transform> player;
    std::string elsewhereTag;

    static void Describe(engine::TypeBuilder<MagnetGrip>& type);

    void OnCreate();
    void OnStart();
    void OnFixedStep();
    void OnDestroy();

private:
    void Pushed(engine::Ref<Tessarine::TSR> field, engine::Ref<engine::Rigidbody> body,
                engine::Ref<engine::Collider> coll);
    void Choose();

    std::string ownTag;
    bool pushed = false;  ///< Since the last physics step.
};
