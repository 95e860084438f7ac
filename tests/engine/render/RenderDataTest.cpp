/*
 * Checks meshes, skinning, materials, camera conversions and the draw queue by the values they
 * return, without looking at a picture. Built-in meshes are copied into local ones before they are
 * changed, and objects that need a transform or a renderer come from short scene texts. Most
 * expected numbers can be worked out by hand from the inputs beside them.
 */
#include <gmock/gmock.h>

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Compute.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "harness/Allocations.h"
#include "harness/Capture.h"
#include "support/Fixtures.h"

using namespace engine;
using testing::ElementsAre;

/// What the renderer's types do without drawing.
using RenderData = EngineTest;

TEST_F(RenderData, SubMeshesKeepTheirOwnTrianglesWhenOneChangesLength) {
    Mesh mesh;
    mesh.SetVertices(std::vector<Vector3>(4));
    // Sub-mesh 1 is filled while 0 is still empty, so its indices must move back by six when 0
    // gets two triangles, and forward by three when 0 shrinks to one.
    mesh.SetTriangles(std::array{1, 2, 3}, 1);
    mesh.SetTriangles(std::array{0, 1, 2, 0, 2, 3}, 0);
    EXPECT_EQ(mesh.GetSubMesh(1).indexStart, 6);
    mesh.SetTriangles(std::array{3, 2, 1}, 0);
    EXPECT_THAT(mesh.Triangles(), ElementsAre(3, 2, 1, 1, 2, 3));
    EXPECT_THAT(mesh.Triangles(1), ElementsAre(1, 2, 3));

    // Four vertices allow indices 0 to 3.
    EXPECT_THROW(mesh.SetTriangles(std::array{0, 1, 4}), IndexError);
    // Taking vertices away is accepted even though the triangles still name index 3; the mismatch
    // surfaces when the normals are computed.
    mesh.SetVertices(std::vector<Vector3>(2));
    EXPECT_THROW(mesh.RecalculateNormals(), IndexError);
}

TEST_F(RenderData, AMeshBuiltAnewInEachFrameTakesMemoryOnlyAsItsArraysDouble) {
    constexpr int Most = 300;
    const std::vector<Vector3> vertices(Most);
    const std::vector<Color> colors(Most);
    // All indices are zero and so valid for any vertex count. Vertices still have to be set before
    // triangles, because indices are checked against them.
    std::vector<int> triangles(Most);
    Mesh mesh;
    const std::size_t taken = AllocationsIn([&] {
        for (int count = 3; count <= Most; count += 3) {
            mesh.Clear();
            mesh.SetVertices(std::span(vertices).first(count));
            mesh.SetColors(std::span(colors).first(count));
            mesh.SetTriangles(std::span(triangles).first(count));
        }
    });
    // The sizes 3, 6, 12, 24, 48, 96, 192 and 384 make eight allocations for each of three arrays.
    // This holds only if Clear keeps the memory; a hundred rebuilds from nothing would take far
    // more.
    EXPECT_LE(taken, 3u * 8);  // Each array doubles from three to three hundred.
}

TEST_F(RenderData, NormalsAreSmoothedOnlyAcrossEdgesWithinTheAngle) {
    const Mesh& box = Mesh::Of(Mesh::Shape::Box);
    Mesh plain, hard, soft;
    for (Mesh* mesh : {&plain, &hard, &soft}) mesh->CopyFrom(box);
    plain.RecalculateNormals();
    // Faces of a box meet at 90 degrees, so a limit of 60 keeps them flat while a limit of exactly
    // 90 joins them. The joined normal at a corner points away from the centre, which is the
    // direction of the vertex itself.
    hard.RecalculateSmoothNormals(60);
    soft.RecalculateSmoothNormals(90);
    for (int i = 0; i < box.VertexCount(); ++i) {
        EXPECT_TRUE(IsNear(plain.Normals()[i], box.Normals()[i]));
        EXPECT_TRUE(IsNear(hard.Normals()[i], box.Normals()[i]));
        EXPECT_TRUE(IsNear(soft.Normals()[i], Normalized(box.Vertices()[i])));
    }

    Mesh quad;
    quad.CopyFrom(Mesh::Of(Mesh::Shape::Quad));
    quad.RecalculateTangents();
    EXPECT_TRUE(IsNear(XYZ(quad.Tangents()[0]), Vector3::Right));
}

TEST_F(RenderData, ASkinIsBakedInTheRenderersSpaceAndBoundsFollowItsBones) {
    LoadSceneText(R"([{"name": "Figure", "position": [100, 0, 0], "SkinnedMeshRenderer": {"bones": ["Hip", "Arm"]},
                       "children": [{"name": "Hip"}, {"name": "Arm", "position": [0, 8, 0], "rotation": 90}]}])");
    auto& figure = Find<SkinnedMeshRenderer>("Figure");
    figure.mesh = Assets::Create<Mesh>(figure);
    figure.mesh->SetVertices(std::vector<Vector3>{{1, 0, 0}, {0, 2, 1}, {0, 2, 0}});
    // The second matrix takes the arm's rest height of 2 away before the bone is applied. Vertex
    // (0, 2, 1) becomes (0, 0, 1), turns to (1, 0, 0) and rises to (1, 8, 0). The last vertex is
    // half hip at height 2 and half arm at height 8, which gives 5.
    figure.mesh->SetSkin(std::vector<BoneWeights>{{}, {{1}}, {{0, 1}, {0.5f, 0.5f}}},
                         std::vector{Matrix4(), Matrix4::Compose({0, -2, 0})});

    Mesh baked;
    figure.BakeMesh(baked);
    EXPECT_TRUE(IsNear(baked.Vertices()[0], {1, 0, 0}));
    EXPECT_TRUE(IsNear(baked.Vertices()[1], {1, 8, 0}));
    EXPECT_TRUE(IsNear(baked.Vertices()[2], {0, 5, 0}));
    // The baked vertices stay free of the figure's own offset of 100, but the world bounds include
    // it.
    EXPECT_TRUE(IsNear(figure.WorldBounds().max, {101, 8, 0}));
}

TEST_F(RenderData, AMaterialInstanceIsMadeOnceAndLeavesTheSharedOneAlone) {
    LoadSceneText(R"([{"name": "A", "MeshRenderer": {"material": {"base": "materials/character",
                                                                  "properties": {"_Color": [1, 0, 0]}}}}])");
    auto& renderer = Find<MeshRenderer>("A");
    const Ref<Material> shared = renderer.SharedMaterial();
    const Ref<Material> own = renderer.MaterialInstance();
    own->SetFloat("_MaskClip", 1);

    // A second call must return the same instance, or the value set above would be lost.
    EXPECT_EQ(&renderer.MaterialInstance(), own.Get());
    EXPECT_EQ(own->MainColor(), Color::Red);
    EXPECT_EQ(own->GetFloat("_SurfaceNoiseSpeed"), 1) << "the shader's default";
    EXPECT_EQ(shared->GetFloat("_MaskClip"), 0);

    // The renderer owns its instance: once it is destroyed and the frame has ended, the reference
    // is empty.
    Destroy(renderer);
    RunFrames(1);
    EXPECT_FALSE(own);
}

TEST_F(RenderData, TheCameraConvertsPointsAtAnyAspect) {
    LoadSceneText(R"([{"name": "Eye", "position": [0, 5, 0], "rotation": 90, "Camera": {"fieldOfView": 90}}])");
    const auto& camera = Find<Camera>("Eye");
    ResizeWindow(400, 200);

    // The camera looks along +x, with -z to its right. At depth 10 a 90 degree view reaches 10 up
    // and, at an aspect of 2, 20 sideways, so this point lands in the top right corner with its
    // depth as third value.
    EXPECT_TRUE(IsNear(camera.WorldToScreenPoint({10, 15, -20}), {400, 200, 10}, 0.01f));
    EXPECT_TRUE(IsNear(camera.ScreenToWorldPoint({100, 100, 10}), {10, 5, 10}));
    EXPECT_TRUE(IsNear(camera.ScreenPointToRay({200, 200}).direction, Normalized(Vector3{1, 1, 0})));
    // In turn: a box centred on the side plane, one 3 units beyond it, one behind the camera and
    // one past the far plane.
    for (auto [center, seen] :
         {std::pair{Vector3{10, 5, 20}, true}, {{10, 5, 23}, false}, {{-5, 5, 0}, false}, {{1010, 5, 0}, false}}) {
        EXPECT_EQ(camera.GetFrustum().Intersects(Bounds::Around(center, Vector3::One)), seen) << center.x;
    }
}

TEST_F(RenderData, FramesThatAreNotDrawnDropTheirDrawsAndNeedNoContext) {
    LoadSceneFile("scenes/lit_clearing");
    ComputeBuffer arguments(1, 20);
    // Five unsigned values fill the 20 bytes: six indices for the quad's two triangles, one
    // instance, and zero offsets.
    arguments.SetData(std::array{6u, 1u, 0u, 0u, 0u});
    Graphics::DrawMeshInstancedIndirect(Mesh::Of(Mesh::Shape::Quad), Material::Default(), {}, arguments);
    RunFrames(2);

    EXPECT_TRUE(Graphics::Queued().empty());
    EXPECT_FALSE(Window::HasContext());
}
