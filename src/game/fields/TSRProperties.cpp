#include "game/fields/TSRProperties.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"

using namespace engine;

namespace Tessarine {
namespace {

using EffectType = FilterProperties::EffectType;

/// What the first matching entry says; none if there is no such entry.
template <class Entry, class Matches> std::optional<bool> Verdict(const std::vector<Entry>& entries, Matches matches) {
    for (const Entry& entry : entries) {
        if (!matches(entry)) continue;
        if (entry.effectType == EffectType::Effect) return true;
        if (entry.effectType == EffectType::DontEffect) return false;
    }
    return std::nullopt;
}

}  // namespace

void TransformProperties::ValidateTransform(Transform& transform) const {
    if (overridePosition) {
        if (localPosition) transform.SetLocalPosition(positionValue);
        else transform.SetPosition(positionValue);
    }
    if (overrideRotation) {
        if (localRotation) transform.SetLocalEulerAngles(rotationValue);
        else transform.SetEulerAngles(rotationValue);
    }
}

bool FilterProperties::ValidateFilters(const Rigidbody& rigid, const Collider& coll) const {
    const SceneObject& object = rigid.Owner();
    const auto isObject = [&](const SceneObjectFilter& entry) { return entry.sceneObject == &object; };
    const auto hasTag = [&](const TagFilter& entry) { return object.HasTag(entry.tag); };
    const auto isWithin = [&](const BoundsFilter& entry) {
        return entry.collider && entry.collider->WorldBounds().Contains(rigid.Position());
    };
    const auto hasMaterial = [&](const PhysicMaterialFilter& entry) {
        return entry.physicMaterial == coll.SharedMaterial();
    };

    std::optional<bool> verdict = Verdict(sceneObjectFilter, isObject);
    if (!verdict) verdict = Verdict(tagFilter, hasTag);
    if (!verdict) verdict = Verdict(boundsFilter, isWithin);
    if (!verdict) verdict = Verdict(physicMaterialFilter, hasMaterial);
    return verdict.value_or(layerMaskFilter.Contains(object.Layer()));
}

void Describe(TypeBuilder<ForcePosition>& type) {
    type.Values({{"ThisTransform", ForcePosition::ThisTransform}, {"ClosestCollider", ForcePosition::ClosestCollider}});
}

void Describe(TypeBuilder<EffectType>& type) {
    type.Values({{"Effect", EffectType::Effect}, {"DontEffect", EffectType::DontEffect}});
}

void TransformProperties::Describe(TypeBuilder<TransformProperties>& type) {
    type.Field("toggleTransformProperties", &TransformProperties::toggleTransformProperties);
    type.Field("overridePosition", &TransformProperties::overridePosition);
    type.Field("localPosition", &TransformProperties::localPosition);
    type.Field("positionValue", &TransformProperties::positionValue);
    type.Field("overrideRotation", &TransformProperties::overrideRotation);
    type.Field("localRotation", &TransformProperties::localRotation);
    type.Field("rotationValue", &TransformProperties::rotationValue);
}

void ForcePositionProperties::Describe(TypeBuilder<ForcePositionProperties>& type) {
    type.Field("toggleForcePositionProperties", &ForcePositionProperties::toggleForcePositionProperties);
    type.Field("forcePosition", &ForcePositionProperties::forcePosition);
    type.Field("closestColliders", &ForcePositionProperties::closestColliders);
    type.Field("useEffectedClosestPoint", &ForcePositionProperties::useEffectedClosestPoint);
    type.Field("heightOffset", &ForcePositionProperties::heightOffset);
}

void ForceTypeProperties::Describe(TypeBuilder<ForceTypeProperties>& type) {
    type.Field("explosionForceUpwardsModifier", &ForceTypeProperties::explosionForceUpwardsModifier);
    type.Field("torqueMaxAngularVelocity", &ForceTypeProperties::torqueMaxAngularVelocity).AtLeast(0);
}

void FilterProperties::SceneObjectFilter::Describe(TypeBuilder<SceneObjectFilter>& type) {
    type.Field("effectType", &SceneObjectFilter::effectType);
    type.Field("sceneObject", &SceneObjectFilter::sceneObject);
}

void FilterProperties::TagFilter::Describe(TypeBuilder<TagFilter>& type) {
    type.Field("effectType", &TagFilter::effectType);
    type.Field("tag", &TagFilter::tag);
}

void FilterProperties::BoundsFilter::Describe(TypeBuilder<BoundsFilter>& type) {
    type.Field("effectType", &BoundsFilter::effectType);
    type.Field("collider", &BoundsFilter::collider);
}

void FilterProperties::PhysicMaterialFilter::Describe(TypeBuilder<PhysicMaterialFilter>& type) {
    type.Field("effectType", &PhysicMaterialFilter::effectType);
    type.Field("physicMaterial", &PhysicMaterialFilter::physicMaterial);
}

void FilterProperties::Describe(TypeBuilder<FilterProperties>& type) {
    type.Field("sceneObjectFilter", &FilterProperties::sceneObjectFilter);
    type.Field("tagFilter", &FilterProperties::tagFilter);
    type.Field("boundsFilter", &FilterProperties::boundsFilter);
    type.Field("physicMaterialFilter", &FilterProperties::physicMaterialFilter);
    type.Field("layerMaskFilter", &FilterProperties::layerMaskFilter);
}

void EventProperties::Describe(TypeBuilder<EventProperties>& type) {
    type.Field("toggleEventProperties", &EventProperties::toggleEventProperties);
    type.Field("enableEvents", &EventProperties::enableEvents);
    type.Field("enableSendMessage", &EventProperties::enableSendMessage);
}

void DrawGravityProperties::Describe(TypeBuilder<DrawGravityProperties>& type) {
    type.Field("drawGravityForce", &DrawGravityProperties::drawGravityForce);
    type.Field("thickness", &DrawGravityProperties::thickness);
    type.Field("gravityLineMaterial", &DrawGravityProperties::gravityLineMaterial);
    type.Field("drawGizmo", &DrawGravityProperties::drawGizmo);
    type.Field("drawGravityForceGizmos", &DrawGravityProperties::drawGravityForceGizmos);
}

void MemoryProperties::Describe(TypeBuilder<MemoryProperties>& type) {
    type.Field("colliderLayerMask", &MemoryProperties::colliderLayerMask);
    type.Field("toggleMemoryProperties", &MemoryProperties::toggleMemoryProperties);
    type.Field("seeColliders", &MemoryProperties::seeColliders);
    type.Field("seeRaycastHits", &MemoryProperties::seeRaycastHits);
    type.Field("nonAllocPhysics", &MemoryProperties::nonAllocPhysics);
    type.Field("colliderBuffer", &MemoryProperties::colliderBuffer).AtLeast(0);
    type.Field("raycastHitBuffer", &MemoryProperties::raycastHitBuffer).AtLeast(0);
}

}  // namespace Tessarine
