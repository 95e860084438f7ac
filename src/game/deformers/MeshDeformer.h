#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Mesh;
}

/// Makes a mesh wobble like jelly: each vertex hangs on a damped spring, and one of them is prodded all the time.
class MeshDeformer : public engine::Component {
public:
    float force = 10;          ///< Of a push by the pointer.
    float forceOffset = 0.1f;  ///< How far above the surface that push starts, so that it dents it.
    float springForce = 20;
    float damping = 5;

    static void Describe(engine::TypeBuilder<MeshDeformer>& type);

    void OnStart();
    void OnFrame();

    /// Pushes the vertices away from a point in the world, the near ones hardest.
    void AddDeformingForce(engine::Vector3 point, float strength);
    void RandomDeforming();
    /// Pushes whichever deformer is under the pointer.
    void HandleInput();

private:
    void StepSprings();
    void MakeDuePushes();

    engine::Ref<engine::Mesh> deformingMesh;
    std::vector<engine::Vector3> originalVertices, displacedVertices, vertexVelocities;
    float uniformScale = 1;        ///< Distances are scaled by it, so that the springs act alike at any size.
    std::vector<float> pushTimes;  ///< Each frame books one push. A delayed call for each would allocate.
};
