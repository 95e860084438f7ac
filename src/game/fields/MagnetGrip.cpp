/*
 * Switches the tag of its body between its own and `elsewhereTag`, once at the start and then in
 * each physics step. Two things decide it: whether a field pushed the body since the last choice,
 * which the static TSR event reports through Pushed, and whether the player's position lies in all
 * the zones. Admits holds the zone test alone, so that WouldTake and Admitting can ask it without
 * changing the tag.
 */
#include "game/fields/MagnetGrip.h"

#include <algorithm>
#include <optional>

#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"

using namespace engine;
using Tessarine::TSR;

void MagnetGrip::Describe(TypeBuilder<MagnetGrip>& type) {
    type.Field("zones", &MagnetGrip::zones);
    type.Field("player", &MagnetGrip::player);
    type.Field("field", &MagnetGrip::field);
    type.Field("elsewhereTag", &MagnetGrip::elsewhereTag);
    type.Property("IsHeld", &MagnetGrip::IsHeld);
}

void MagnetGrip::OnCreate() {
    TSR::OnApplyTSREvent += {this, &MagnetGrip::Pushed};
    // Must be read before the first Choose, which may replace the tag on the object with
    // `elsewhereTag`.
    ownTag = Owner().Tag();
}

void MagnetGrip::OnStart() {
    if (!IsReady())
        return Log::Error("MagnetGrip on {} needs its zones, the player, her field and a tag for elsewhere",
                          Owner().Path());
    Choose();
}

// The event is static and outlives this component, so the handler has to be taken off again.
void MagnetGrip::OnDestroy() { TSR::OnApplyTSREvent -= {this, &MagnetGrip::Pushed}; }

bool MagnetGrip::IsReady() const {
    return !zones.empty() && std::ranges::all_of(zones, [](const Ref<Collider>& zone) { return bool(zone); }) &&
           player && field && !elsewhereTag.empty();
}

void MagnetGrip::Pushed(Ref<TSR>, Ref<Rigidbody> body, Ref<Collider>) {
    // The event reports pushes on other bodies too; only one on this object's own body counts.
    if (body && &body->Owner() == &Owner()) pushed = true;
}

// Whichever steps first, it or the field, a push in one step keeps the body takeable through the next.
void MagnetGrip::OnFixedStep() {
    if (IsReady()) Choose();
}

void MagnetGrip::Choose() {
    // Reads the flag and clears it in one go, so a hold lasts only as long as new pushes keep
    // arriving.
    held = std::exchange(pushed, false);
    Owner().SetTag(held || Admits(player->Position()) ? ownTag : elsewhereTag);
}

bool MagnetGrip::Admits(Vector3 feet) const {
    // A point inside a collider is its own closest point, hence the exact comparison. Without the
    // check for an empty list, all_of would admit her everywhere.
    return !zones.empty() && std::ranges::all_of(zones, [&](const Ref<Collider>& zone) {
        return zone && zone->Owner().IsActive() && zone->ClosestPoint(feet) == feet;
    });
}

// IsReady comes first, since the tests after it dereference the field and the player.
bool MagnetGrip::WouldTake() const { return IsReady() && !field->Owner().IsActive() && Admits(player->Position()); }

Ref<MagnetGrip> MagnetGrip::Admitting(Vector3 feet) {
    for (const Ref<MagnetGrip>& grip : SceneObject::FindComponents<MagnetGrip>()) {
        const Ref<Rigidbody> body = grip->Owner().GetComponent<Rigidbody>();
        if (grip->Owner().IsActive() && body && !body->IsKinematic() && grip->IsReady() && grip->Admits(feet))
            return grip;
    }
    return {};
}

Bounds MagnetGrip::ZoneBounds() const {
    std::optional<Bounds> common;
    for (const Ref<Collider>& zone : zones) {
        if (!zone) continue;
        const Bounds bounds = zone->WorldBounds();
        // Keeps only the overlap: zones from 0 to 10 and from 4 to 15 along an axis leave 4 to 10.
        common = common ? Bounds{Max(common->min, bounds.min), Min(common->max, bounds.max)} : bounds;
    }
    return common.value_or(Bounds::Empty());
}
