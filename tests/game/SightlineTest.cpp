#include <gmock/gmock.h>

#include "engine/assets/Prefab.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/scenery/props/GPUInstancer.h"
#include "harness/Sightline.h"
#include "support/Playground.h"

using namespace engine;

// What the sloppy runs count as hiding her from the player.

namespace {

class SightOfHer : public Playground {
protected:
    /// Her figure's soles; she stands ten units tall above them.
    static Vector3 Soles() { return Player().GetTransform().Child(0).Child(0).Position(); }
    static Vector3 Eye() { return Camera::Main()->GetTransform().Position(); }

    /// Where the line from the camera to the point `height` above her soles is `distance` in front of her, across
    /// the ground.
    static Vector3 OnLineTo(float height, float distance) {
        const Vector3 point = Soles() + Vector3{0, height, 0};
        return Lerp(point, Eye(), distance / Length(Horizontal(Eye() - point)));
    }

    /// A slab across the lines, `distance` in front of her, from the ground up to `top`.
    static SceneObject& Slab(std::string name, float distance, float top) {
        SceneObject& slab = SceneObject::Create(std::move(name));
        const Vector3 at = OnLineTo(0, distance);
        slab.GetTransform().SetPosition({at.x, top / 2, at.z});
        slab.GetTransform().SetRotation(Quaternion::LookRotation(Horizontal(Eye() - at)));
        slab.GetTransform().SetLocalScale({30, top, 1});
        return slab;
    }

    static void Draw(SceneObject& object, const std::string& material = "materials/scenery") {
        object.AddComponent<MeshRenderer>([&](MeshRenderer& renderer) {
            renderer.mesh = Assets::Load<Mesh>("meshes/box");
            renderer.SetMaterial(Assets::Load<Material>(material));
        });
    }

    /// Looks after one more frame, with `object` in the scene, and then takes it away.
    std::optional<std::string> HiddenBy(SceneObject& object) {
        Sightline sight;
        RunFrames(1);
        sight.Look(frameTime);
        DestroyImmediately(object);
        if (sight.ShareInSight() == 1) return std::nullopt;
        return sight.Hiders().begin()->first;
    }
};

TEST_F(SightOfHer, WhatIsDrawnAndOpaqueHidesHerWhenItCoversTwoOfHerHeadMiddleAndFeet) {
    EXPECT_EQ(HiddenBy(SceneObject::Create("Nothing")), std::nullopt);

    SceneObject& wall = Slab("Wall", 20, 40);
    Draw(wall);
    EXPECT_EQ(HiddenBy(wall), "Wall");

    SceneObject& unseen = Slab("Unseen Wall", 20, 40);
    unseen.AddComponent<BoxCollider>();
    EXPECT_EQ(HiddenBy(unseen), std::nullopt) << "nothing draws it";

    SceneObject& glass = Slab("Glass", 20, 40);
    Draw(glass, "materials/transparent");
    EXPECT_EQ(HiddenBy(glass), std::nullopt);

    // A step just in front of her, up to between the lines to her feet and her middle, and then to between those
    // to her middle and her head.
    const float distance = 3;
    const float feet = OnLineTo(0.3f, distance).y, middle = OnLineTo(5, distance).y, head = OnLineTo(8.4f, distance).y;
    SceneObject& low = Slab("Low Step", distance, (feet + middle) / 2);
    Draw(low);
    EXPECT_EQ(HiddenBy(low), std::nullopt) << "her feet alone";
    SceneObject& high = Slab("High Step", distance, (middle + head) / 2);
    Draw(high);
    EXPECT_EQ(HiddenBy(high), "High Step");
}

TEST_F(SightOfHer, AMomentAtWhichSheActsIsMissedIfSheIsHiddenInItsFrame) {
    Sightline sight;
    sight.Moment("in the open");
    RunFrames(1);
    sight.Look(frameTime);
    Draw(Slab("Wall", 20, 40));
    sight.Moment("behind the wall");
    RunFrames(1);
    sight.Look(frameTime);
    EXPECT_EQ(sight.Moments(), 2);
    using testing::HasSubstr;
    EXPECT_THAT(sight.MissedMoments(),
                testing::ElementsAre(AllOf(HasSubstr("behind the wall"), HasSubstr("hidden by Wall"))));
}

TEST_F(SightOfHer, CopiesDrawnWithNoRendererAndSkinnedMeshesInTheirPoseHideHer) {
    SceneObject& copies = SceneObject::Create("Copies");
    const Transform& wall = Slab("Wall", 20, 40).GetTransform();
    copies.AddComponent<GPUInstancer>([&](GPUInstancer& instancer) {
        GPUInstancer::Instance& instance = instancer.instances.emplace_back();
        instance.mesh = Assets::Load<Mesh>("meshes/box");
        instance.material = Assets::Load<Material>("materials/scenery");
        instance.AddTransform(wall);
    });
    DestroyImmediately(wall.Owner());
    EXPECT_EQ(HiddenBy(copies), "a copy of box");

    // Its renderer stands well aside, and its bones carry its mesh onto the lines.
    SceneObject& golem = Instantiate(Assets::Load<Prefab>("models/golem"));
    const Vector3 aside{40, 0, 0};
    golem.GetTransform().SetPosition(OnLineTo(0, 20) + aside);
    EXPECT_EQ(HiddenBy(golem), std::nullopt) << "where its renderer stands";
    SceneObject& posed = Instantiate(Assets::Load<Prefab>("models/golem"));
    posed.GetTransform().SetPosition(OnLineTo(0, 20) + aside);
    for (int i = 0; i < posed.GetTransform().ChildCount(); ++i) {
        Transform& child = posed.GetTransform().Child(i);
        if (!child.Owner().GetComponent<Renderer>()) child.SetPosition(child.Position() - aside);
    }
    EXPECT_EQ(HiddenBy(posed), "golem/Figure");
}

TEST_F(SightOfHer, FramesInWhichTheLevelsOwnShotHasTheCameraDoNotCount) {
    SceneObject& shot = SceneObject::Create("Shot");
    shot.GetTransform().SetPosition(Soles() + Vector3{0, 20, 60});
    shot.AddComponent<VirtualCamera>();
    Sightline sight;
    RunFrames(1);
    sight.Look(frameTime);
    EXPECT_EQ(sight.Frames(), 0);

    DestroyImmediately(shot);
    RunFrames(1);
    sight.Look(frameTime);
    EXPECT_EQ(sight.Frames(), 1);
}

}  // namespace
