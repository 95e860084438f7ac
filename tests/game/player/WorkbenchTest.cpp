/*
 * Drives the components of one workbench scene through keys, sticks, messages and physics, and
 * reads the results from transforms, materials, animators, sounds and captured pictures. Each test
 * loads the scene afresh and lets it run for half a second, so the times in the tests count from
 * there.
 */
#include <gmock/gmock.h>

#include "engine/animation/Animator.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/player/floatgrid/FloatGridManager.h"
#include "game/player/scene/AnimationVector.h"
#include "harness/Capture.h"
#include "support/Playground.h"

using namespace engine;

namespace {

class PlayerWorkbench : public Playground {
protected:
    void SetUp() override {
        LoadSceneFile("workbench/player");
        RunSeconds(0.5f);
    }

    static Vector3 PlaceOf(std::string_view name) { return Find(name).GetTransform().Position(); }

    /// Of the few pixels around where that point is shown.
    static float Brightest(const Picture& picture, Vector3 point) {
        // A thin line may be drawn a pixel or two off the projected point, so the brightest of 5
        // by 5 pixels counts. The coordinates are not clamped here: choose points that show well
        // inside the picture.
        const Vector3 pixel = Camera::Main()->WorldToScreenPoint(point);
        float brightest = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = Math::RoundToInt(pixel.x) + dx, y = Math::RoundToInt(pixel.y) + dy;
                brightest = Math::Max(brightest, Luminance(picture.At(x, y)));
            }
        }
        return brightest;
    }
};

TEST_F(PlayerWorkbench, TheGridToolsFollowAnAreaThatAKeySwitches) {
    EXPECT_FALSE(Find<MeshRenderer>("Step").IsEnabled());
    Keyboard::Tap(KeyCode::T);
    RunSeconds(2);
    EXPECT_TRUE(Find<MeshRenderer>("Step").IsEnabled());
    EXPECT_TRUE(IsNear(PlaceOf("Follower"), {0, 5, 0}));

    const PropertyId point("_SurfaceNoiseSphericalDeformPoint");
    EXPECT_NEAR(Find<MeshRenderer>("Deformed").SharedMaterial()->GetVector(point).y, 5, 1e-3f);
    // The deform point must reach the object's own material and leave the default one, which
    // others may share, as it was.
    EXPECT_NE(Material::Default().GetVector(point).y, 5);

    // Of the gizmos, those of the grid: among them its outline, on the ground.
    Gizmos::SetShown(true);
    const Picture shown = Capture(*this);
    Find<FloatGridManager>("Grid").drawGridGizmos = false;
    const Picture hidden = Capture(*this);
    // These are the middles of the sides of a square from -10 to 30 in x and z. The two pictures
    // are taken with the same gizmos shown but for the grid's, so the extra light comes from its
    // outline.
    for (const Vector3 side : {Vector3{10, 0, -10}, {30, 0, 10}, {10, 0, 30}, {-10, 0, 10}}) {
        EXPECT_GT(Brightest(shown, side), Brightest(hidden, side) + 0.2f) << side.x << ", " << side.z;
    }
}

TEST_F(PlayerWorkbench, ValuesAndMotionReachSoundsAndAnimators) {
    EXPECT_TRUE(Find<SoundEmitter>("Mapped").IsPlaying());
    EXPECT_EQ(Find<SoundEmitter>("Mapped").Parameter("Level"), 0.75f);
    EXPECT_EQ(Find<Animator>("Mapped").GetFloat("level"), 0.75f);
    Find("Pianist").SendMessage("Play");
    EXPECT_TRUE(Find<SoundEmitter>("Pianist").IsPlaying());

    Find<Rigidbody>("Ball").SetVelocity({2, 0, 0});
    // Angular velocity is given in radians per second; this is 30 degrees per second about x.
    Find<Rigidbody>("Ball").SetAngularVelocity({30 * Math::DegToRad, 0, 0});
    pad.SetLeftStick({1, 0});
    RunSeconds(3);
    EXPECT_NEAR(Find<SoundEmitter>("Ball").Parameter("BallPitch"), 0.045f, 0.003f);
    EXPECT_NEAR(Find<SoundEmitter>("Ball").Parameter("BallVolume"), 7, 0.01f);
    EXPECT_TRUE(IsNear(PlaceOf("Rig"), {-5, 0, 0}, 0.05f));
}

TEST_F(PlayerWorkbench, TheRightStickWindsAnAnimationUpToItsLimitAndItRunsDownByItself) {
    const auto wound = [] { return Find<Animator>("Winch").GetFloat("wound"); };
    pad.SetRightStick({0, 1});
    RunSeconds(1);
    EXPECT_NEAR(wound(), 0.5f, 0.05f);
    RunSeconds(2);
    // Winding goes at about 0.5 a second, so three seconds would give 1.5 without the limit of 1.
    EXPECT_NEAR(wound(), 1, 0.05f);
    EXPECT_NEAR(Find<SoundEmitter>("Winch").Parameter("Door"), 2, 0.1f);
    pad.ReleaseAll();
    // Running down is quicker than winding up: the full turn from 1 to 0 has to fit in this time.
    RunSeconds(1.1f);
    EXPECT_NEAR(wound(), 0, 0.05f);
}

TEST_F(PlayerWorkbench, StateBehavioursActAtTheirMoments) {
    Animator& animator = Find<Animator>("Behaving");
    EXPECT_FALSE(animator.GetBool("left"));
    RunSeconds(0.7f);
    EXPECT_TRUE(animator.CurrentState().IsName("Second"));
    EXPECT_TRUE(animator.GetBool("left"));
    // Either value will do, so the test does not depend on which one is rolled.
    EXPECT_THAT(animator.GetInteger("roll"), testing::AnyOf(0, 1));
}

TEST_F(PlayerWorkbench, KeyframeListsAreEditedByCopyAndCheckTheirIndices) {
    using AnimationVector::Vector;
    EXPECT_EQ(PlaceOf("Keyframed"), Vector3::Zero);
    // Resizing gives Up and a filler, adding appends One, and removing index 1 drops the filler,
    // so its value does not matter here.
    EXPECT_THAT(Vector::RemoveAt(Vector::Add(Vector::ResizeArray({Vector3::Up}, 2), Vector3::One), 1),
                testing::ElementsAre(Vector3::Up, Vector3::One));
    EXPECT_THROW(Vector::RemoveAt({}, 0), IndexError);
}

}  // namespace
