#pragma once

#include "engine/navigation/NavMesh.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Crowd;
class NavMeshAgent;

/// The scene's navigation mesh, which also moves the agents on it, once a frame. The build bakes it from the terrain
/// and the solid colliders of static objects.
class NavMeshSurface : public Component {
public:
    Vector3 size{400, 80, 400};  ///< Of the box around this object that is baked.
    NavMeshSettings settings;
    Ref<NavMesh> navMesh;  ///< By default, the one baked for the scene.

    NavMeshSurface();
    ~NavMeshSurface() override;

    static void Describe(TypeBuilder<NavMeshSurface>& type);

    void OnCreate();
    void OnFrame();

    /// The file for the scene as it stands.
    std::string Bake() const;

private:
    friend class NavMeshAgent;

    static void Admit(NavMeshAgent& agent);
    static void Dismiss(const NavMeshAgent& agent);

    static inline Ref<NavMeshSurface> current;
    std::unique_ptr<Crowd> crowd;  ///< Null without a mesh.
};

}  // namespace engine
