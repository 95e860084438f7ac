#include <gmock/gmock.h>

#include "engine/assets/Prefab.h"
#include "engine/assets/Scenes.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/golems/Golem.h"
#include "game/player/PlayerController.h"
#include "game/player/ReachRing.h"
#include "game/scenery/props/GPUInstancer.h"
#include "game/swarm/TovoBoid.h"
#include "harness/Sightline.h"
#include "support/Fixtures.h"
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

TEST_F(SightOfHer, WhatIsDrawnAndOpaqueOrAVeilThatStaysWholeHidesHerWhenItCoversTwoOfHerHeadMiddleAndFeet) {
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
    SceneObject& veil = Slab("Veil", 20, 40);
    Draw(veil, "materials/veil");
    EXPECT_EQ(HiddenBy(veil), "Veil") << "its threads of light wash her out";
    SceneObject& fading = Slab("Fading Veil", 20, 40);
    Draw(fading, "materials/veil");
    fading.GetComponent<Renderer>()->MaterialInstance().SetFloat("_FadeBeforeHer", 1);
    EXPECT_EQ(HiddenBy(fading), std::nullopt) << "it fades between the camera and her";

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

TEST_F(SightOfHer, AsASwarmSheIsSeenOnBothSidesOfABarButNotBehindAWall) {
    Player().ButterflyTransition();
    RunSeconds(2);
    ASSERT_TRUE(PlayerController::isSwarm);
    Vector3 middle;
    const auto butterflies = TovoBoid::Inst->Butterflies();
    for (const Swarmy& butterfly : butterflies) middle += butterfly.Position() / static_cast<float>(butterflies.size());

    // As thick as a grille's, upright across the line to the middle of the swarm, 20 in front of it.
    SceneObject& bar = SceneObject::Create("Bar");
    const Vector3 at = Lerp(middle, Eye(), 20 / Length(Horizontal(Eye() - middle)));
    bar.GetTransform().SetPosition({at.x, 30, at.z});
    bar.GetTransform().SetRotation(Quaternion::LookRotation(Horizontal(Eye() - at)));
    bar.GetTransform().SetLocalScale({1.5f, 60, 1.5f});
    Draw(bar);
    EXPECT_EQ(HiddenBy(bar), std::nullopt);

    SceneObject& wall = Slab("Wall", 20, 40);
    Draw(wall);
    EXPECT_EQ(HiddenBy(wall), "Wall");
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

/// Each scene of the game in turn.
struct SightInEveryScene : GameTest, testing::WithParamInterface<int> {
    /// Puts her feet there and lets the camera come to rest behind her, its zoom too.
    void StandAt(PlayerController& her, Vector3 feet) {
        constexpr float Settling = 4, Step = 0.25f;
        her.GetTransform().SetPosition(feet + Vector3{0, 0.1f, 0});
        VirtualCamera& follower = *Camera::Main()->GetComponent<VirtualCamera>();
        follower.SetEnabled(false);
        follower.SetEnabled(true);
        const float frame = std::exchange(frameTime, Step);
        RunSeconds(Settling);
        frameTime = frame;
        RunFrames(2);
    }
};

// She comes to what she snaps at or sings to from the camera's side, and stops where its reach ring lights, a step
// short of it or on her way further in: wherever she stands so on the near half of a ring, nothing drawn may stand
// between her and the camera, such as a wall, a post or a pillar just south of that place. Golems are left out, since
// they walk where play takes them.
TEST_P(SightInEveryScene, SeesHerWhereverSheStandsOnTheNearHalfOfAReachRing) {
    // She may stop a step short of a ring where she comes to it from the south, or from up to 45 degrees aside of that,
    // on the same ground.
    constexpr float Short = 1.5f, FromTheSouth = 0.7f, SameGround = 1;
    LoadScene(GetParam());
    const Ref<PlayerController> her = SceneObject::FindComponent<PlayerController>();
    if (!her || !Camera::Main()) GTEST_SKIP() << "nobody to see";
    // Past the way in, as herself.
    RunSeconds(4);
    if (PlayerController::isSwarm) her->ButterflyTransition(), RunSeconds(2);
    for (const Ref<Golem>& golem : SceneObject::FindComponents<Golem>()) golem->Owner().SetActive(false);

    for (const Ref<ReachRing>& ring : SceneObject::FindComponents<ReachRing>(true)) {
        const Vector2 middle = XZ(ring->Middle());
        const auto& edge = ring->Edge();
        constexpr int Spacing = 4;  ///< Of the ring's directions, every this many.
        for (int i = 0; i < CountOf(edge); i += Spacing) {
            if (!edge[i] || edge[i]->z > ring->Middle().z + 0.01f) continue;
            const Vector2 on = XZ(*edge[i]);
            const Vector2 out = Normalized(on - middle);
            auto shortOfIt = ring->FeetAt(on + out * Short);
            if (shortOfIt && (-out.y < FromTheSouth || std::abs(shortOfIt->y - edge[i]->y) > SameGround))
                shortOfIt.reset();
            for (const auto& feet : {edge[i], shortOfIt, ring->FeetAt((on + middle) / 2)}) {
                if (!feet) continue;
                StandAt(*her, *feet);
                Sightline sight;
                sight.Look(frameTime);
                EXPECT_EQ(sight.ShareInSight(), 1)
                    << Scenes::ActiveName() << ": at " << testing::PrintToString(*feet) << " by "
                    << ring->Owner().Path() << ", she is hidden by " << sight.Hiders().begin()->first;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, SightInEveryScene, testing::Range(0, 40));

}  // namespace
