/*
 * Applies two of a force field's groups of settings and registers the members of them all by name.
 * ValidateTransform writes the overrides into a transform, and ValidateFilters decides whether a
 * body is affected by asking the lists in a fixed order and the layer mask last. Both are const
 * and keep nothing between calls, so a changed setting counts from the next call. The Describe
 * functions pair each name with a member and, for some numbers, a lower limit.
 */
#include "game/fields/TSRProperties.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"

using namespace engine;

namespace Tessarine {
namespace {

using EffectType = FilterProperties::EffectType;

/// What the first matching entry says; none if there is no such entry.
template <class Entry, class Matches> std::optional<bool> Verdict(const std::vector<Entry>& entries, Matches matches) {
    // Entry order decides: if two entries match and the first says DontEffect, the answer is false
    // whatever the second says.
    for (const Entry& entry : entries) {
        if (!matches(entry)) continue;
        if (entry._effectType == EffectType::Effect) return true;
        if (entry._effectType == EffectType::DontEffect) return false;
    }
    return std::nullopt;
}

}  // namespace

// Position and rotation are overridden independently, and whatever is not overridden is left as it
// is. To hold a transform that something else moves, this has to be called again after the move.
void TransformProperties::ValidateTransform(Transform& transform) const {
    if (OverridePosition) {
        // Under an unrotated, unscaled parent at (10, 0, 0), a value of (1, 0, 0) puts the field
        // at world (11, 0, 0) if it is local, and at (1, 0, 0) if not.
        if (LocalPosition) transform.SetLocalPosition(PositionValue);
        else transform.SetPosition(PositionValue);
    }
    if (OverrideRotation) {
        if (LocalRotation) transform.SetLocalEulerAngles(RotationValue);
        else transform.SetEulerAngles(RotationValue);
    }
}

bool FilterProperties::ValidateFilters(const Rigidbody& rigid, const Collider& coll) const {
    // Object, tag and layer are read from the object that holds the rigidbody, even if the
    // collider sits on another one.
    const SceneObject& object = rigid.Owner();
    // This compares identity, so an entry without an object matches nothing.
    const auto isObject = [&](const SceneObjectFilter& entry) { return entry._sceneObject == &object; };
    const auto hasTag = [&](const TagFilter& entry) { return object.HasTag(entry.Tag); };
    const auto isWithin = [&](const BoundsFilter& entry) {
        // Only the body's position is tested, so a big body that merely reaches into the bounds
        // does not match. An entry without a collider is passed over.
        return entry._collider && entry._collider->WorldBounds().Contains(rigid.Position());
    };
    const auto hasMaterial = [&](const PhysicMaterialFilter& entry) {
        // This is the one test that looks at the collider and not at the body.
        return entry._physicMaterial == coll.SharedMaterial();
    };

    std::optional<bool> verdict = Verdict(_sceneObjectFilter, isObject);
    // This asks whether there is an answer yet, not whether it is true. A false from the object
    // list is already final, and testing the value itself would let a tag overrule it.
    if (!verdict) verdict = Verdict(_tagFilter, hasTag);
    if (!verdict) verdict = Verdict(_boundsFilter, isWithin);
    if (!verdict) verdict = Verdict(_physicMaterialFilter, hasMaterial);
    // The layers count only when no list has answered, so an Effect entry lets in a body whose
    // layer is masked out, and a DontEffect entry keeps out one whose layer is allowed.
    return verdict.value_or(_layerMaskFilter.Contains(object.Layer()));
}

void Describe(TypeBuilder<ForcePosition>& type) {
    // The texts are separate from the enumerators, so renaming one in code leaves its text
    // unchanged.
    type.Values({{"ThisTransform", ForcePosition::ThisTransform}, {"ClosestCollider", ForcePosition::ClosestCollider}});
}

void Describe(TypeBuilder<EffectType>& type) {
    type.Values({{"Effect", EffectType::Effect}, {"DontEffect", EffectType::DontEffect}});
}

void TransformProperties::Describe(TypeBuilder<TransformProperties>& type) {
    type.Field("toggleTransformProperties", &TransformProperties::ToggleTransformProperties);
    type.Field("overridePosition", &TransformProperties::OverridePosition);
    type.Field("localPosition", &TransformProperties::LocalPosition);
    type.Field("positionValue", &TransformProperties::PositionValue);
    type.Field("overrideRotation", &TransformProperties::OverrideRotation);
    type.Field("localRotation", &TransformProperties::LocalRotation);
    type.Field("rotationValue", &TransformProperties::RotationValue);
}

void ForcePositionProperties::Describe(TypeBuilder<ForcePositionProperties>& type) {
    type.Field("toggleForcePositionProperties", &ForcePositionProperties::ToggleForcePositionProperties);
    type.Field("forcePosition", &ForcePositionProperties::ForcePosition);
    type.Field("closestColliders", &ForcePositionProperties::ClosestColliders);
    type.Field("useEffectedClosestPoint", &ForcePositionProperties::UseEffectedClosestPoint);
    type.Field("heightOffset", &ForcePositionProperties::HeightOffset);
}

void ForceTypeProperties::Describe(TypeBuilder<ForceTypeProperties>& type) {
    type.Field("explosionForceUpwardsModifier", &ForceTypeProperties::ExplosionForceUpwardsModifier);
    // The limit belongs to the registered field; code that assigns the member directly does not
    // pass through it.
    type.Field("torqueMaxAngularVelocity", &ForceTypeProperties::TorqueMaxAngularVelocity).AtLeast(0);
}

void FilterProperties::SceneObjectFilter::Describe(TypeBuilder<SceneObjectFilter>& type) {
    type.Field("effectType", &SceneObjectFilter::_effectType);
    type.Field("sceneObject", &SceneObjectFilter::_sceneObject);
}

void FilterProperties::TagFilter::Describe(TypeBuilder<TagFilter>& type) {
    type.Field("effectType", &TagFilter::_effectType);
    type.Field("tag", &TagFilter::Tag);
}

void FilterProperties::BoundsFilter::Describe(TypeBuilder<BoundsFilter>& type) {
    type.Field("effectType", &BoundsFilter::_effectType);
    type.Field("collider", &BoundsFilter::_collider);
}

void FilterProperties::PhysicMaterialFilter::Describe(TypeBuilder<PhysicMaterialFilter>& type) {
    type.Field("effectType", &PhysicMaterialFilter::_effectType);
    type.Field("physicMaterial", &PhysicMaterialFilter::_physicMaterial);
}

void FilterProperties::Describe(TypeBuilder<FilterProperties>& type) {
    // The order of these lines has no say in which list wins; that is settled in ValidateFilters.
    type.Field("sceneObjectFilter", &FilterProperties::_sceneObjectFilter);
    type.Field("tagFilter", &FilterProperties::_tagFilter);
    type.Field("boundsFilter", &FilterProperties::_boundsFilter);
    type.Field("physicMaterialFilter", &FilterProperties::_physicMaterialFilter);
    type.Field("layerMaskFilter", &FilterProperties::_layerMaskFilter);
}

void EventProperties::Describe(TypeBuilder<EventProperties>& type) {
    type.Field("toggleEventProperties", &EventProperties::ToggleEventProperties);
    type.Field("enableEvents", &EventProperties::EnableEvents);
    type.Field("enableSendMessage", &EventProperties::EnableSendMessage);
}

void DrawGravityProperties::Describe(TypeBuilder<DrawGravityProperties>& type) {
    type.Field("drawGravityForce", &DrawGravityProperties::DrawGravityForce);
    type.Field("thickness", &DrawGravityProperties::Thickness);
    type.Field("gravityLineMaterial", &DrawGravityProperties::GravityLineMaterial);
    type.Field("drawGizmo", &DrawGravityProperties::DrawGizmo);
    type.Field("drawGravityForceGizmos", &DrawGravityProperties::DrawGravityForceGizmos);
}

void MemoryProperties::Describe(TypeBuilder<MemoryProperties>& type) {
    type.Field("colliderLayerMask", &MemoryProperties::ColliderLayerMask);
    type.Field("toggleMemoryProperties", &MemoryProperties::ToggleMemoryProperties);
    type.Field("seeColliders", &MemoryProperties::SeeColliders);
    type.Field("seeRaycastHits", &MemoryProperties::SeeRaycastHits);
    type.Field("nonAllocPhysics", &MemoryProperties::NonAllocPhysics);
    // Zero is allowed, and with NonAllocPhysics on it leaves no room to find anything.
    type.Field("colliderBuffer", &MemoryProperties::ColliderBuffer).AtLeast(0);
    type.Field("raycastHitBuffer", &MemoryProperties::RaycastHitBuffer).AtLeast(0);
}

}  // namespace Tessarine
