#pragma once

#include "engine/physics/Collider.h"

namespace engine {
class Material;
}

/// The settings of a force field, in groups. Each `Toggle...` flag says whether a tool shows its group unfolded.
namespace Tessarine {

/// Holds the field in place, whatever moves it.
struct TransformProperties {
    bool ToggleTransformProperties = false;
    bool OverridePosition = false;
    bool LocalPosition = false;  ///< `PositionValue` is in the parent's space.
    engine::Vector3 PositionValue;
    bool OverrideRotation = false;
    bool LocalRotation = false;     ///< `RotationValue` is in the parent's space.
    engine::Vector3 RotationValue;  ///< Euler angles.

    static void Describe(engine::TypeBuilder<TransformProperties>& type);

    void ValidateTransform(engine::Transform& transform) const;
};

enum class ForcePosition { ThisTransform = 0, ClosestCollider = 1 };

/// Where the forces come from.
struct ForcePositionProperties {
    bool ToggleForcePositionProperties = false;
    Tessarine::ForcePosition ForcePosition = Tessarine::ForcePosition::ThisTransform;
    std::vector<engine::Ref<engine::Collider>> ClosestColliders;
    /// Measures to the pushed collider's surface, so that big and small bodies keep the same gap.
    bool UseEffectedClosestPoint = false;
    float HeightOffset = 0;  ///< Lifts the origin off that surface, on the body's side.

    static void Describe(engine::TypeBuilder<ForcePositionProperties>& type);

    bool UsesColliders() const {
        return ForcePosition == Tessarine::ForcePosition::ClosestCollider && !ClosestColliders.empty();
    }
};

struct ForceTypeProperties {
    float ExplosionForceUpwardsModifier = 0;
    float TorqueMaxAngularVelocity = 7;  ///< Given to every body that a torque field turns.

    static void Describe(engine::TypeBuilder<ForceTypeProperties>& type);
};

/// Which bodies are affected. The first entry that matches decides, list by list; the layers decide the rest.
struct FilterProperties {
    enum class EffectType { Effect = 0, DontEffect = 1 };

    struct SceneObjectFilter {
        EffectType _effectType = EffectType::Effect;
        engine::Ref<engine::SceneObject> _sceneObject;

        static void Describe(engine::TypeBuilder<SceneObjectFilter>& type);
    };

    struct TagFilter {
        EffectType _effectType = EffectType::Effect;
        std::string Tag;

        static void Describe(engine::TypeBuilder<TagFilter>& type);
    };

    /// Matches the bodies whose position is within the collider's bounds.
    struct BoundsFilter {
        EffectType _effectType = EffectType::Effect;
        engine::Ref<engine::Collider> _collider;

        static void Describe(engine::TypeBuilder<BoundsFilter>& type);
    };

    /// Judges collider by collider, so one body can both pass and fail.
    struct PhysicMaterialFilter {
        EffectType _effectType = EffectType::Effect;
        engine::Ref<engine::PhysicMaterial> _physicMaterial;

        static void Describe(engine::TypeBuilder<PhysicMaterialFilter>& type);
    };

    std::vector<SceneObjectFilter> _sceneObjectFilter;
    std::vector<TagFilter> _tagFilter;
    std::vector<BoundsFilter> _boundsFilter;
    std::vector<PhysicMaterialFilter> _physicMaterialFilter;
    engine::LayerMask _layerMaskFilter = engine::LayerMask::All();

    static void Describe(engine::TypeBuilder<FilterProperties>& type);

    bool ValidateFilters(const engine::Rigidbody& rigid, const engine::Collider& coll) const;
};

struct EventProperties {
    bool ToggleEventProperties = false;
    bool EnableEvents = true;        ///< Raises `TSR::OnApplyTSREvent`, which the add-ons need.
    bool EnableSendMessage = false;  ///< Sends "OnApplyTSR".

    static void Describe(engine::TypeBuilder<EventProperties>& type);
};

struct DrawGravityProperties {
    bool DrawGravityForce = false;  ///< Shows the field's reach in the game, as a star of lines.
    float Thickness = 0.05f;
    engine::Ref<engine::Material> GravityLineMaterial;
    bool DrawGizmo = true;
    bool DrawGravityForceGizmos = true;

    static void Describe(engine::TypeBuilder<DrawGravityProperties>& type);
};

/// How the field searches.
struct MemoryProperties {
    engine::LayerMask ColliderLayerMask = engine::LayerMask::All();
    bool ToggleMemoryProperties = false;
    bool SeeColliders = false, SeeRaycastHits = false;  ///< Gizmo lines to what was found.
    bool NonAllocPhysics = false;                       ///< Finds no more than the buffers hold.
    int ColliderBuffer = 100, RaycastHitBuffer = 100;

    static void Describe(engine::TypeBuilder<MemoryProperties>& type);
};

void Describe(engine::TypeBuilder<ForcePosition>& type);
void Describe(engine::TypeBuilder<FilterProperties::EffectType>& type);

}  // namespace Tessarine
