/*
 * Checks the physics queries against small scenes written as JSON. One scene holds a collider of
 * each kind with its top at y = 3, so two tests can loop over it with a single set of expected
 * numbers. The other tests line colliders up along one axis to see which a cast picks, or change
 * an object between two casts. RunFrames is not called here, so a query has to see the scene as it
 * stands at the moment of the call.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/render/Mesh.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

using PhysicsQueries = EngineTest;

/// One of each kind, with the middle of its top at (x, 3, 0).
constexpr std::string_view Shapes = R"([
  { "name": "Box", "position": [0, 1, 0], "rotation": 30, "scale": 2, "BoxCollider": { "size": [3, 2, 3] } },
  { "name": "Sphere", "position": [20, 0, 0], "scale": [1, 1, 2], "SphereCollider": { "radius": 1, "center": [0, 1, 0] } },
  { "name": "Capsule", "position": [40, 1, 0], "CapsuleCollider": { "radius": 2, "height": 9, "direction": "X" } },
  { "name": "Hull", "position": [60, 0, 0], "scale": 6, "MeshCollider": { "mesh": { "shape": "Box" }, "convex": true } },
  { "name": "Mesh", "position": [80, 0, 0], "scale": [-8, 6, 4], "MeshCollider": { "mesh": { "shape": "Box" } } },
  { "name": "Terrain", "position": [100, 3, 0], "TerrainCollider": { "mesh": {
      "vertices": [[-5, 0, -5], [-5, 0, 5], [5, 0, 5], [5, 0, -5]], "triangles": [0, 1, 2, 0, 2, 3] } } }
])";

TEST_F(PhysicsQueries, EveryCastFindsTheTopOfEveryKindOfCollider) {
    // The tops come out at 3 by different sums: the box has 1 + 2 * 2 / 2, the sphere takes the
    // largest scale for its radius and has 1 + 1 * 2, and the hull is 6 high around 0.
    LoadSceneText(Shapes);
    for (const Ref<Collider>& collider : SceneObject::FindComponents<Collider>()) {
        SCOPED_TRACE(collider->Name());
        const Vector3 top{collider->GetTransform().Position().x, 3, 0}, sky = top + Vector3::Up * 1000;
        // A ray travels the full 1000. The sphere stops its radius short, at 998.5, and the length
        // 7 of its direction does not change the distance. The capsule's lower centre starts 2
        // down and its radius is 1, which leaves 997.
        const std::pair<std::optional<RaycastHit>, float> casts[] = {
            {Physics::Raycast(sky, Vector3::Down), 1000},
            {Physics::SphereCast(sky, 1.5f, Vector3::Down * 7, 1e6f), 998.5f},
            {Physics::CapsuleCast(sky, sky + Vector3::Down * 2, 1, Vector3::Down), 997}};
        for (const auto& [hit, distance] : casts) {
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->collider, collider);
            EXPECT_NEAR(hit->distance, distance, 0.02f);
            EXPECT_TRUE(IsNear(hit->point, top, 0.03f));
            EXPECT_TRUE(IsNear(hit->normal, Vector3::Up, 0.01f));
        }
        // Just short of the 1000 to the top.
        EXPECT_FALSE(Physics::Raycast(sky, Vector3::Down, 999.9f));
        // A direction without length hits nothing.
        EXPECT_FALSE(Physics::SphereCast(sky, 1, Vector3::Zero));

        std::vector<Ref<Collider>> found;
        // The centre is 1 above the top, so a radius of 1.1 reaches in and 0.9 does not.
        EXPECT_EQ(Physics::OverlapSphere(top + Vector3::Up, 1.1f, found), 1);
        EXPECT_EQ(Physics::OverlapSphere(top + Vector3::Up, 0.9f, found), 0);
        // The box is given by half its size. Turned a quarter about z, its long side reaches 1.1
        // down; unturned it reaches only 0.2.
        EXPECT_EQ(Physics::OverlapBox(top + Vector3::Up, {1.1f, 0.2f, 0.2f}, Quaternion::Euler(0, 0, 90), found), 1);
        EXPECT_EQ(Physics::OverlapBox(top + Vector3::Up, {1.1f, 0.2f, 0.2f}, {}, found), 0);
    }
}

TEST_F(PhysicsQueries, CollidersGiveTheirGeometry) {
    LoadSceneText(Shapes);
    for (const Ref<Collider>& collider : SceneObject::FindComponents<Collider>()) {
        SCOPED_TRACE(collider->Name());
        const Vector3 top{collider->GetTransform().Position().x, 3, 0}, below = top + Vector3::Down;
        EXPECT_NEAR(collider->WorldBounds().max.y, 3, 1e-3f);
        EXPECT_TRUE(IsNear(collider->ClosestPoint(top + Vector3::Up * 9), top));
        const bool hollow = collider->Name() == "Mesh" || collider->Name() == "Terrain";
        // A point inside a solid collider is its own closest point. The mesh and the terrain are
        // surfaces without an inside, so they answer with the top, 1 above.
        EXPECT_TRUE(IsNear(collider->ClosestPoint(below), hollow ? top : below));

        std::vector<Vector3> corners;
        collider->AppendWorldTriangles(corners);
        ASSERT_GE(corners.size(), 6u);
        for (std::size_t i = 0; i < corners.size(); i += 3) {
            // Three corners make a triangle, and the point below the top lies behind each face, so
            // a positive product means the face is wound outwards. The mesh has a scale of -8 on
            // x, which would turn its faces inside out if the winding were not swapped.
            EXPECT_GT(Dot(Cross(corners[i + 1] - corners[i], corners[i + 2] - corners[i]), corners[i] - below), 0);
            EXPECT_TRUE(IsNear(collider->ClosestPoint(corners[i]), corners[i]));
        }
    }
}

TEST_F(PhysicsQueries, MasksTriggersAndBuffersNarrowTheResults) {
    LoadSceneText(R"([
      { "name": "Far", "position": [0, 0, 30], "layer": "Ground", "Rigidbody": { "isKinematic": true },
        "children": [{ "name": "Piece", "BoxCollider": {} }] },
      { "name": "Trigger", "position": [0, 0, 20], "BoxCollider": { "isTrigger": true } },
      { "name": "Unseen", "position": [0, 0, 10], "layer": "Ignore Raycast", "BoxCollider": {} },
      { "name": "Around", "BoxCollider": { "size": 4 } }])");
    const Vector3 from, way = Vector3::Forward;
    // The ray starts inside "Around", which it does not report, and passes "Unseen" because the
    // default layers leave that one out.
    EXPECT_EQ(Physics::Raycast(from, way)->collider->Name(), "Trigger");
    EXPECT_EQ(Physics::SphereCast(from, 1, way, 99, LayerMask::All())->collider->Name(), "Unseen");
    // "Piece" names no layer and is found by the one its parent has.
    EXPECT_EQ(Physics::Raycast(from, way, 99, LayerMask::Named({"Ground"}))->collider->Name(), "Piece");
    const auto solid = Physics::SphereCast(from, 1, way, 99, Physics::DefaultLayers, Physics::Triggers::Ignore);
    // The collider belongs to "Piece", but the body that carries it is on "Far".
    EXPECT_EQ(solid->BodyTransform().Name(), "Far");

    std::vector<RaycastHit> all;
    EXPECT_EQ(Physics::RaycastAll(from, way, all), 2);
    std::array<RaycastHit, 2> nearest;
    // Three colliders qualify and the array has room for two, so the nearest are kept, in order.
    // Unlike the ray, the capsule reports what it overlaps at the start, at distance 0.
    ASSERT_EQ(Physics::CapsuleCastAll(from, -way, 1, way, nearest), 2);
    EXPECT_EQ(nearest[0].collider->Name(), "Around");
    EXPECT_EQ(nearest[0].distance, 0);
    EXPECT_EQ(nearest[1].collider->Name(), "Trigger");
}

TEST_F(PhysicsQueries, ChangesAreSeenAtOnceEvenInABuildTool) {
    Application::SetPlaying(false);
    LoadSceneText(
        R"([{ "name": "Parent", "children": [{ "name": "Child", "MeshCollider": { "mesh": { "shape": "Box" } } }] }])");
    // The height of whatever lies under the ray, rounded to a tenth so that it can be compared
    // exactly, or -1 for no hit.
    const auto top = [] {
        const auto hit = Physics::Raycast({0.1f, 50, 0}, Vector3::Down);
        return hit ? std::round(hit->point.y * 10) / 10 : -1;
    };
    EXPECT_EQ(top(), 0.5f);
    for (const float y : {5.0f, 7.0f}) {
        // Only the parent moves, and the child's collider has to follow.
        Find("Parent").GetTransform().SetPosition({0, y, 0});
        EXPECT_EQ(top(), y + 0.5f);
    }
    Find("Parent").GetTransform().SetLocalScale({1, 4, 1});
    // 7 + 0.5 * 4.
    EXPECT_EQ(top(), 9);

    MeshCollider& collider = Find<MeshCollider>("Child");
    std::vector<Vector3> vertices = collider.SharedMesh()->Vertices();
    for (Vector3& vertex : vertices) vertex.y += 1;
    collider.SharedMesh()->SetVertices(vertices);
    collider.SetSharedMesh(collider.SharedMesh());
    // The box's top is now at 1.5 in its own space, so 7 + 1.5 * 4.
    EXPECT_EQ(top(), 13);

    collider.SetEnabled(false);
    EXPECT_EQ(top(), -1);
    collider.SetEnabled(true);
    EXPECT_EQ(top(), 13);
    DestroyImmediately(Find("Parent"));
    EXPECT_EQ(Physics::ColliderCount(), 0);
}

}  // namespace
