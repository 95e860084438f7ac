/*
 * Checks the rings that mark bodies a magnet field would lift, through the vertex count and
 * colours of one shared mesh and through captured pixels. A ring takes four vertices and fades in
 * and out at 8 per second, so the tests can work out its opacity from the frame time.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "harness/Allocations.h"
#include "harness/Capture.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

class LiftIcons : public GameTest {
protected:
    LiftIcons() {
        LoadSceneText(R"([
            { "name": "Camera", "tag": "MainCamera", "position": [0, 31, -42], "rotation": [29, 0, 0],
              "Camera": { "fieldOfView": 55 } },
            { "rotation": [50, 30, 0], "Light": { "kind": "Directional", "intensity": 0.8 } },
            { "position": [0, -1, 0], "scale": [200, 2, 200], "BoxCollider": {},
              "MeshRenderer": { "mesh": "meshes/box",
                                "material": { "base": "materials/scenery", "properties": { "_Color": "#33485A" } } } },
            { "prefab": "magnet_field", "position": [1, 0, 0], "rotation": 10 },
            { "prefab": "liftable_box", "name": "Near", "position": [0, 2, 10] },
            { "prefab": "liftable_box", "name": "Fixed", "position": [9, 2, 10], "Rigidbody": { "isKinematic": true } },
            { "prefab": "liftable_box", "name": "Far", "position": [-8, 2, 40] }])");
    }

    static const Mesh& Rings() { return *Find<MeshRenderer>("Magnet Reach").mesh; }
};

TEST_F(LiftIcons, ARingFloatsOverWhatWouldBeLifted) {
    RunFrames(1);
    // Four vertices mean one ring for three boxes: the fixed one is kinematic and the far one
    // stands at z = 40.
    ASSERT_EQ(Rings().VertexCount(), 4);
    EXPECT_NEAR(Rings().Colors()[0].a, 8 * frameTime, 1e-4f);

    // Ten frames bring the ring to full opacity, and only then are allocations counted, which must
    // be none.
    RunFrames(10);
    EXPECT_EQ(AllocationsIn([&] { RunFrames(10); }), 0u);
    const Transform& camera = Find("Camera").GetTransform();
    // The ring sits above the box along the camera's up axis, by 0.0325 of the distance: about
    // 59.5 * 0.0325 = 1.9 units.
    const Vector3 box{0, 2, 10}, center = box + camera.Up() * Distance(box, camera.Position()) * 0.0325f;
    const Picture picture = Capture(*this);
    const Vector3 onRing = center + Vector3::Right * 1.125f * 0.7f;
    EXPECT_GT(Luminance(picture.AtWorld(onRing)), 0.85f);
    // Without the rings the same point must be darker, which shows that the brightness came from
    // the ring.
    Find<MeshRenderer>("Magnet Reach").SetEnabled(false);
    EXPECT_LT(Luminance(Capture(*this).AtWorld(onRing)), 0.75f);
}

TEST_F(LiftIcons, RingsFadeOnceTheFieldIsOnOrTheBodyIsGone) {
    const std::function<void()> endings[] = {[] { Find("Magnet Field").SetActive(true); },
                                             [] { DestroyImmediately(Find("Near")); }};
    for (const auto& end : endings) {
        // The first round leaves the field on, so it goes off again to bring the ring back.
        // Destroying the box comes last, as it cannot be undone.
        Find("Magnet Field").SetActive(false);
        RunFrames(10);
        end();
        RunFrames(1);
        // The ring is still there one frame after its body has gone, so it must keep what it needs
        // to fade by itself.
        ASSERT_EQ(Rings().VertexCount(), 4);
        EXPECT_NEAR(Rings().Colors()[0].a, 1 - 8 * frameTime, 1e-4f);
        RunFrames(4);
        EXPECT_EQ(Rings().VertexCount(), 0);
    }
}

}  // namespace
