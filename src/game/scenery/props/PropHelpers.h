#pragma once

#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"

/// Turns about the vertical to face the main camera.
class FaceCamera : public engine::Component {
public:
    void OnStart();
    void OnAfterRender(engine::Camera&);

private:
    engine::Ref<engine::Transform> playerCamera;
    engine::Vector3 initialRotation;  ///< Its up axis at the start.
};

/// Shows its object's colliders in the gizmo pass. Spheres are right only under a uniform scale, and capsules are
/// always outlines.
class DrawColliders : public engine::Component {
public:
    engine::Color color{1, 1, 1, 0.15f};
    bool drawWires = true, drawSolids = true;

    static void Describe(engine::TypeBuilder<DrawColliders>& type);

    void OnDrawGizmos();
};

/// Marks an object whose meshes could be merged. It does nothing in the game.
class CombineMeshesPlus : public engine::Component {};
