#pragma once

#include "engine/physics/Collider.h"

namespace engine {
class Material;
}

/// The settings of a force field, in groups. Each `toggle...` flag says whether a tool shows its group unfolded.
namespace Tessarine {

/// Holds the field in place, whatever moves it.
struct TransformProperties {
    bool toggleTransformProperties = false;
    bool overridePosition = false;
    bool localPosition = false;  ///< `positionValue` is in the parent's space.
    engine::Vector3 positionValue;
    bool overrideRotation = false;
    bool localRotation = false;     ///< `rotationValue` is in the parent's space.
    engine::Vector3 rotationValue;  ///< Euler angles.

    static void Describe(engine::TypeBuilder<TransformProperties>& type);

    void ValidateTransform(engine::Transform& transform) const;
};

enum class ForcePosition { ThisTransform = 0, ClosestCollider = 1 };

/// Where the forces come from.
struct ForcePositionProperties {
    bool toggleForcePositionProperties = false;
    ForcePosition forcePosition = ForcePosition::ThisTransform;
    std::vector<engine::Ref<engine::Collider>> closestColliders;
    /// Measures to the pushed collider's surface, so that big and small bodies keep the same gap.
    bool useEffectedClosestPoint = false;
    float heightOffset = 0;  ///< From the closest point toward the body.

    static void Describe(engine::TypeBuilder<ForcePositionProperties>& type);

    bool UsesColliders() const { return forcePosition == ForcePosition::ClosestCollider && !closestColliders.empty(); }
};

struct ForceTypeProperties {
    float explosionForceUpwardsModifier = 0;
    float torqueMaxAngularVelocity = 7;  ///< Given to every body that a torque field turns.

    static void Describe(engine::TypeBuilder<ForceTypeProperties>& type);
};

/// Which bodies are affected. The first entry that matches decides, list by list; the layers decide the rest.
struct FilterProperties {
    enum class EffectType { Effect = 0, DontEffect = 1 };

    struct SceneObjectFilter {
        EffectType effectType = EffectType::Effect;
        engine::Ref<engine::SceneObject> sceneObject;

        static void Describe(engine::TypeBuilder<SceneObjectFilter>& type);
    };

    struct TagFilter {
        EffectType effectType = EffectType::Effect;
        std::string tag;

        static void Describe(engine::TypeBuilder<TagFilter>& type);
    };

    /// Matches the bodies whose position is within the collider's bounds.
    struct BoundsFilter {
        EffectType effectType = EffectType::Effect;
        engine::Ref<engine::Collider> collider;

        static void Describe(engine::TypeBuilder<BoundsFilter>& type);
    };

    /// Matches the material of the collider through which the body was found.
    struct PhysicMaterialFilter {
        EffectType effectType = EffectType::Effect;
        engine::Ref<engine::PhysicMaterial> physicMaterial;

        static void Describe(engine::TypeBuilder<PhysicMaterialFilter>& type);
    };

    std::vector<SceneObjectFilter> sceneObjectFilter;
    std::vector<TagFilter> tagFilter;
    std::vector<BoundsFilter> boundsFilter;
    std::vector<PhysicMaterialFilter> physicMaterialFilter;
    engine::LayerMask layerMaskFilter = engine::LayerMask::All();

    static void Describe(engine::TypeBuilder<FilterProperties>& type);

    bool ValidateFilters(const engine::Rigidbody& rigid, const engine::Collider& coll) const;
};

struct EventProperties {
    bool toggleEventProperties = false;
    bool enableEvents = true;        ///< Raises `TSR::OnApplyTSREvent`, which the add-ons need.
    bool enableSendMessage = false;  ///< Sends "OnApplyTSR".

    static void Describe(engine::TypeBuilder<EventProperties>& type);
};

struct DrawGravityProperties {
    bool drawGravityForce = false;  ///< Shows the field's reach in the game, as a star of lines.
    float thickness = 0.05f;
    engine::Ref<engine::Material> gravityLineMaterial;
    bool drawGizmo = true;
    bool drawGravityForceGizmos = true;

    static void Describe(engine::TypeBuilder<DrawGravityProperties>& type);
};

/// How the field searches.
struct MemoryProperties {
    engine::LayerMask colliderLayerMask = engine::LayerMask::All();
    bool toggleMemoryProperties = false;
    bool seeColliders = false, seeRaycastHits = false;  ///< Gizmo lines to what was found.
    bool nonAllocPhysics = false;                       ///< Finds no more than the buffers hold.
    int colliderBuffer = 100, raycastHitBuffer = 100;

    static void Describe(engine::TypeBuilder<MemoryProperties>& type);
};

void Describe(engine::TypeBuilder<ForcePosition>& type);
void Describe(engine::TypeBuilder<FilterProperties::EffectType>& type);

}  // namespace Tessarine
