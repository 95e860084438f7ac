/*
 * Checks how the game's camera follows the player character: its lead, its zoom, its shake, and
 * the fading of a glow that comes between it and her. Most tests note the camera's offset or
 * heading at rest, drive the game for a set time through the pad, a zone, a zoom or a prefab, and
 * compare with what they noted. The waits are therefore part of what is tested, as they have to
 * outlast the blends or stop partway through them.
 */
#include "engine/assets/Prefab.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/camera/CamZoom.h"
#include "harness/Capture.h"
#include "support/Playground.h"

using namespace engine;

namespace {

class GameCamera : public Playground {
protected:
    static Transform& Eye() { return Camera::Main()->GetTransform(); }
    static Vector3 FromBody() { return Eye().Position() - Player().GetTransform().Child(0).Position(); }
};

// It leads her along the level, never to the side: there a lead would swing it round her at every turn.
TEST_F(GameCamera, ItLeadsHerAheadWithoutTurningAndSettlesBehindHerAgain) {
    const Vector3 resting = FromBody(), heading = Eye().Forward();
    // She is held in place while the stick is pushed, so any change in the offset is the camera's
    // lead and not its lag behind her walking.
    Player().playerMovementConfig->enableMovement->Value = false;
    for (const Vector2 stick : {Vector2{-1, 0}, {0, 1}, {0, -1}}) {
        pad.SetLeftStick(stick);
        RunSeconds(5);
        EXPECT_NEAR(FromBody().x, resting.x, 0.01f) << "stick " << testing::PrintToString(stick);
        // The lead grows with the screen: at a height of 1080 a full push forward shifts the
        // offset by 9.72, a full pull back by -9.72, and a push to the side by nothing.
        EXPECT_NEAR(FromBody().z, resting.z + stick.y * 0.009f * Screen::Height(), 0.2f)
            << "stick " << testing::PrintToString(stick);
    }

    // The stick is still pulled back from the last round, so she now moves, and the camera must
    // keep its heading all the same.
    Player().playerMovementConfig->enableMovement->Value = true;
    RunSeconds(1);
    EXPECT_TRUE(IsNear(Eye().Forward(), heading));
    pad.ReleaseAll();
    RunSeconds(6);
    EXPECT_TRUE(IsNear(FromBody(), resting, 0.4f));
}

TEST_F(GameCamera, AZoneZoomsInWhileSheIsInsideAndAOneOffZoneOnlyOnce) {
    Find<ZoomZone>("Zoom Zone").disableWhenDone = true;
    const float resting = FromBody().z;
    // The same place is visited twice with a way out in between: the first visit shortens the
    // offset to 0.6 of its resting length, the second leaves it whole because the zone is done.
    for (const auto& [place, zoom] : {std::pair{-60.0f, 0.4f}, {0, 0}, {-60, 0}}) {
        PlaceAt({place, 5, 0});
        RunSeconds(10);
        EXPECT_NEAR(FromBody().z, resting * (1 - zoom), 0.1f) << place;
    }
}

TEST_F(GameCamera, ANewerZoomTakesOverFromWhereTheOlderHadGot) {
    CamZoom::SetZoom(1, 0);
    // Stops halfway through the blend, so that the next zoom has to start from about 0.5 rather
    // than from either end.
    RunSeconds(1.25f);
    const float reached = CamZoom::Inst->zoom;
    EXPECT_NEAR(reached, 0.5f, 0.05f);
    CamZoom::SetZoom(0, 0);
    RunSeconds(1.25f);
    // Half the blend back from about 0.5 leaves about 0.25; had it started from 1, it would be
    // near 0.5 here.
    EXPECT_NEAR(CamZoom::Inst->zoom, reached / 2, 0.03f);
    RunSeconds(1.3f);
    EXPECT_EQ(CamZoom::Inst->zoom, 0);
}

TEST_F(GameCamera, AShakeRampsUpAndDiesDown) {
    const VirtualCamera& camera = Find<VirtualCamera>("Main Camera");
    const Vector3 heading = Eye().Forward();
    Instantiate(Assets::Load<Prefab>("prefabs/camera_shake")).SetActive(true);
    RunSeconds(0.25f);
    EXPECT_NEAR(camera.noise.amplitudeGain, 0.1f, 0.02f);
    // Waits for any frame that is turned far enough, since a shake may swing through the resting
    // heading at a given instant.
    EXPECT_TRUE(RunUntil([&] { return Angle(Eye().Forward(), heading) > 0.1f; }, 1));
    RunSeconds(2);
    EXPECT_EQ(camera.noise.amplitudeGain, 0);
    EXPECT_TRUE(IsNear(Eye().Forward(), heading));
}

// The glow over a grille shows how high its wall stands while it is beyond her, and fades once she is through it, so
// that it does not wash out the picture in front of her.
TEST_F(GameCamera, AVeilOfLightFadesWhereItStandsBetweenTheCameraAndHer) {
    SceneObject& grille = Instantiate(Assets::Load<Prefab>("prefabs/grille"));
    MeshRenderer& glow = *grille.GetTransform().Find("Glow")->Owner().GetComponent<MeshRenderer>();
    // First 20 beyond her, where the glow must show, then 20 on the camera's side of her, where it
    // must have faded.
    for (const auto& [ahead, shows] : {std::pair{20.0f, true}, {-20, false}}) {
        grille.GetTransform().SetPosition(Position() + Vector3{0, 0, ahead});
        RunFrames(1);
        const Vector3 onIt = grille.GetTransform().Position() + Vector3{6, 30, 0};
        glow.SetEnabled(true);
        // The same point is measured with the glow on and off, so the difference is the glow's own
        // light, whatever lies behind it.
        const float lit = Luminance(Capture(*this).AtWorld(onIt));
        glow.SetEnabled(false);
        const float bare = Luminance(Capture(*this).AtWorld(onIt));
        if (shows) EXPECT_GT(lit - bare, 0.1f);
        else EXPECT_LT(lit - bare, 0.03f);
    }
}

}  // namespace
