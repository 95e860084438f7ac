#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/SceneObject.h"
#include "game/values/CellGrid.h"

namespace engine {
class BoxCollider;
class Mesh;
}  // namespace engine

/// Keeps the player softly away from props and from the boxes on the layer "Wall Colliders".
/// A wall counts as the unit cube of its transform, so size it by its scale.
class PlayerPushForce : public engine::Component {
public:
    /// The recipe for one kind of prop.
    struct PushObject {
        engine::Ref<engine::Mesh> mesh;  ///< Every mesh whose name contains this one's is of the kind.
        engine::Vector3 center;          ///< Where the force comes from, in the prop's own space.
        float radius = 10;
        float height = 0;  ///< Above the centre; zero for no limit.

        PushObject() = default;
        explicit PushObject(engine::Mesh& model);

        static void Describe(engine::TypeBuilder<PushObject>& type);

        /// Takes the height from the mesh, unless it has one and `force` is false.
        void Measure(bool force);
    };

    /// The field that was enabled last.
    static inline engine::Ref<PlayerPushForce> Inst;

    float force = 0;
    float wallRadius = 0;
    float wallForce = 0;
    bool debug = false;  ///< Shows the props near the player as gizmos; the key 3 switches it in the dev build.

    static void Describe(engine::TypeBuilder<PlayerPushForce>& type);

    /// What to add to the momentum of someone at `pos` in this frame.
    static engine::Vector3 GetForce(engine::Vector3 pos);
    /// Takes over changes to the recipes' radii.
    static void EditorRefresh();

    void OnEnable();
    void OnFrame();
    void OnDrawGizmos();

    /// Finds the props and walls of the scene, active or not.
    void Setup();

private:
    /// A prop as it stood when the field was enabled.
    struct Pushy {
        engine::Ref<engine::Transform> trans;
        engine::Ref<engine::SceneObject> gO;
        engine::Vector3 Pos;
        float height, radius;
        int recipe;

        bool Active() const { return gO && gO->IsActive(); }
        engine::Vector3 Push(engine::Vector3 pos) const;
    };

    struct FoundPushy {
        engine::Ref<engine::Transform> trans;
        int receipt;  ///< The index of its recipe.

        engine::Vector3 Pos() const;
        Pushy CreatePushy() const;
    };

    static constexpr float gridSize = 100;

    void FindProps();
    void FindWalls();
    void PlaceProps();
    engine::Vector3 PropsPush(engine::Vector3 pos);
    engine::Vector3 WallsPush(engine::Vector3 pos) const;

    CellGrid cells{gridSize};
    std::vector<FoundPushy> foundPushys;  ///< Cell by cell.
    std::vector<Pushy> pushys;            ///< In the same order.
    std::vector<engine::Ref<engine::BoxCollider>> boxes;
};

/// The resource "PushReceipes". The first recipe that fits a mesh counts.
class PushRecipes : public engine::Asset {
public:
    std::vector<PlayerPushForce::PushObject> pushObjects;

    static void Describe(engine::TypeBuilder<PushRecipes>& type);
};

struct PushData {};
