/*
 * Plays the heroine through a simulated pad and checks where she ends up, on foot and in flight. A
 * test places her, holds a stick or trigger, runs frames or seconds, and reads her position,
 * momentum and state. Several flight tests share HoldFly(), which measures one climb, and others
 * switch to the legacy jump by changing the jump config.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Fader.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/PauseMenu.h"
#include "game/input/InputHandler.h"
#include "game/player/FlightMeter.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerFlight.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerSounds.h"
#include "game/player/floatgrid/FloatGridManager.h"
#include "harness/Allocations.h"
#include "support/Playground.h"

using namespace engine;
using namespace Refactor;

namespace {

class Walking : public Playground {};

TEST_F(Walking, SheRunsWhereTheStickPointsAndStopsWhenItIsReleased) {
    pad.SetLeftStick({1, 0});
    RunFrames(1);
    // Her speed closes 8 times the gap to 20 each second, so the first frame covers 8 * frameTime
    // of it.
    EXPECT_NEAR(Momentum().x, 20 * 8 * frameTime, 0.01f);
    RunSeconds(1);
    EXPECT_TRUE(IsNear(Horizontal(Momentum()), {20, 0, 0}, 0.05f));
    EXPECT_TRUE(IsNear(Player().GetTransform().Forward(), Vector3::Right, 0.01f));
    EXPECT_TRUE(IsGrounded());

    const PlayerAnimation& animation = Find<PlayerAnimation>("PLAYER");
    EXPECT_EQ(animation.playerAnimationState->animState, AnimState::Move);
    EXPECT_EQ(animation.animator->GetFloat("moveSpeed"), 1);
    EXPECT_GT(Find<PlayerSounds>("PLAYER").moveSoundEmitter->Parameter("PlayerMovementGround"), 18);

    pad.ReleaseAll();
    RunSeconds(1);
    EXPECT_LT(Length(Horizontal(Momentum())), 0.05f);
    EXPECT_EQ(animation.targetPlayerAnimationState->animState, AnimState::Idle);
}

// Her speed eases in and out at one rate, so a key takes her as far as she walks in the time it is held, and a tap
// shorter than a frame as far as she walks in a frame.
TEST_F(Walking, AKeyTakesHerAsFarAsSheWalksWhileItIsHeld) {
    for (const int frames : {1, 3, 15}) {
        const float start = Position().x;
        if (frames == 1) {
            // Pressed and released with no frame between, and yet it counts as one.
            Keyboard::Tap(KeyCode::D);
        } else {
            Keyboard::Press(KeyCode::D);
            RunFrames(frames);
            Keyboard::Release(KeyCode::D);
        }
        RunSeconds(2);
        EXPECT_NEAR(Position().x - start, 20 * frameTime * frames, 0.05f) << frames << " frames";
    }
}

TEST_F(Walking, SlopesAndASmallPushOfTheStickScaleHerSpeed) {
    struct Case {
        float climb, stick, speed;
    };
    PlayerController& player = Player();
    for (const auto [climb, stick, speed] : {Case{0, 1, 20},
                                             {0.4f, 1, 16},
                                             {0.9f, 1, 0},
                                             {-0.4f, 0.5f, 12},
                                             {-0.9f, 0.4f, 16},
                                             {-0.9f, 1, 20},
                                             {0, 0.3f, 0.15f}}) {
        // A unit normal for ground whose rise along z has the sine climb, so 0.4 is about 24
        // degrees up and negative values go down. A climb of 0.4 slows 20 to 16 and 0.9 stops her;
        // downhill a small push gains speed, but a full one stays at 20.
        const Vector3 normal{0, std::sqrt(1 - climb * climb), -climb};
        PlayerMovement::CalculateMovement(normal, Find<CharacterController>("PLAYER"), *player.playerVariables,
                                          *player.playerMovementConfig, *player.playerMovementVariables,
                                          *player.playerState, {0, 0, stick});
        EXPECT_NEAR(player.playerMovementVariables->movementDirection->Value.z, speed, 1e-3f) << climb << " " << stick;
    }
}

TEST_F(Walking, SheKeepsHerFootingUpAndDownAHill) {
    Find("Ground").GetTransform().SetEulerAngles({-20, 0, 0});
    // Without the grid she stands on the tilted collider itself.
    Destroy(Find("Float Grid"));
    PlaceAt({0, 1, 0});
    for (const float direction : {1, -1}) {
        pad.SetLeftStick({0, direction});
        // False is the good outcome: in two seconds she is not once taken to be flying.
        EXPECT_FALSE(RunUntil([] { return Player().playerJumpingVariables->flying->Value; }, 2)) << direction;
        EXPECT_GT(Momentum().z * direction, 15);
    }
}

TEST_F(Walking, InputIsIdleWhilePausedAndWithoutAHandler) {
    pad.SetLeftStick({0, 1});
    PauseMenu::Paused = true;
    RunSeconds(0.5f);
    PauseMenu::Paused = false;
    // Pausing is undone first, so this half shows the missing handler alone.
    DestroyImmediately(InputHandler::Instance());
    RunSeconds(0.5f);
    EXPECT_TRUE(IsNear(Horizontal(Position()), {}, 0.01f));
}

TEST_F(Walking, SheFloatsOnTheGridAgainAtOnceAfterLeavingIt) {
    PlaceAt({-60, 5, 0});
    EXPECT_TRUE(Player().floor.groundedOnFloatGrid);
    EXPECT_NEAR(Position().y, 4, 0.1f);

    PlaceAt({500, 5, 0});
    // Off the grid the ground height is a huge negative number, which must not find its way into
    // her position.
    EXPECT_EQ(Player().CurrentGroundY(), Math::Lowest);
    EXPECT_TRUE(IsFinite(Position()));

    // Moved without PlaceAt() and given only two frames, as she has to float again at once.
    Player().GetTransform().SetPosition({-60, 4, 0});
    RunFrames(2);
    EXPECT_TRUE(IsGrounded());
    EXPECT_NEAR(Position().y, 4, 0.1f);
}

TEST_F(Walking, AChangeAreaLiftsHerWhileItIsOn) {
    PlaceAt({-60, 1, 60});
    for (const bool on : {true, false}) {
        FloatGridManager::ChangeAreaState("lift", on);
        RunSeconds(2);
        EXPECT_NEAR(Position().y, on ? 4 : 0, 0.3f);
    }
}

TEST_F(Walking, PropsAndWallsStopHerShortOfThemselves) {
    pad.SetLeftStick({1, 0});
    RunSeconds(3);
    EXPECT_NEAR(Position().x, 45, 1.5f);

    pad.ReleaseAll();
    PlaceAt({0, 1, -20});
    pad.SetLeftStick({0, -1});
    RunSeconds(3);
    EXPECT_NEAR(Position().z, -45.5f, 1);
}

// Her capsule's skin can rest on the rim of a round top, over the top's sloping side far below; from there she walks
// onto the top, or off it.
TEST_F(Walking, FromTheRimOfARoundTopSheWalksOntoItOrOff) {
    LoadSceneText(R"([{ "prefab": "input" }, { "prefab": "player" }, { "prefab": "camera" },
        { "position": [0, -1, 0], "BoxCollider": { "size": [400, 2, 400] } },
        { "prefab": "ledge", "scale": [26, 10, 26] }])");
    for (const auto& [stick, onTop] : {std::pair{Vector2{-1, 0}, true}, {Vector2{1, 0}, false}}) {
        // The top has a radius of 13, so at 13.3 her middle is past the edge and only the side of
        // the capsule rests on it, about half a unit below the top's height of 10.
        PlaceAt({13.3f, 11, 0});
        ASSERT_TRUE(IsGrounded());
        ASSERT_NEAR(Position().y, 9.5f, 0.5f) << "on the rim";
        pad.SetLeftStick(stick);
        RunSeconds(0.5f);
        pad.ReleaseAll();
        RunSeconds(1);
        EXPECT_NEAR(Position().y, onTop ? 10 : 0, 0.5f) << "toward " << (onTop ? "the middle" : "the ground");
    }
}

TEST_F(Walking, ASteadyFrameAllocatesNothing) {
    const auto play = [&] {
        pad.SetLeftStick({0.5f, 0.5f});
        pad.SetLeftTrigger(1);
        pad.SetRightTrigger(1);
        RunSeconds(0.5f);
        pad.SetRightTrigger(0);
        RunSeconds(1);
    };
    // The first run may allocate what is then kept; only the second is counted.
    play();
    EXPECT_EQ(AllocationsIn(play), 0u);
}

class Flight : public Playground {
protected:
    struct Climb {
        float top = 0, fastest = 0, liftSeconds = 0;
    };

    Climb HoldFly(float seconds) {
        Climb climb;
        pad.SetRightTrigger(1);
        for (float time = 0; time < seconds; time += frameTime) {
            const float before = Position().y;
            RunFrames(1);
            climb.fastest = Math::Max(climb.fastest, (Position().y - before) / frameTime);
            // liftSeconds moves only with a new top, so it ends up as the time at which the rise
            // stopped. Heights are world heights, counted from 0.
            if (Position().y > climb.top) climb.top = Position().y, climb.liftSeconds = time;
        }
        pad.SetRightTrigger(0);
        return climb;
    }

    static PlayerJumpConfig& Config() { return *Player().playerJumpingConfig; }
    static bool IsFlying() { return Player().playerJumpingVariables->flying->Value; }
    static AnimState AnimatorState() { return Find<PlayerAnimation>("PLAYER").playerAnimationState->animState; }
};

// A ring on the ground under her shows where she will come down, and a bar beside her how much strength is left: it
// drains as she rises, fills again once she is down, and then goes.
TEST_F(Flight, SheRisesAtSevenUnitsASecondForThreeSecondsAndTheGroundRefillsHer) {
    Config().flySmoothing = 2;  // The default, which the game's own data halves.
    const Renderer& mark = *SceneObject::Find("PLAYER/Drop Mark")->GetComponentInChildren<Renderer>(true);
    const FlightMeter& meter = Find<FlightMeter>("Meter");
    const Fader& bar = Find<Fader>("Meter");
    const auto barShows = [&] { return meter.fill->anchorMax.y; };
    const float ground = Position().y;
    EXPECT_FALSE(bar.shown);
    // The second round shows that landing gave back the whole of her strength.
    for (int flight = 0; flight < 2; ++flight) {
        EXPECT_NEAR(HoldFly(1.5f).liftSeconds, 1.5f, 0.1f);
        EXPECT_NEAR(barShows(), 0.5f, 0.05f);
        EXPECT_TRUE(bar.shown);
        // No frame runs between the two holds, so this one goes on in mid-air with the 1.5 seconds
        // of strength that are left.
        const Climb climb = HoldFly(2);
        EXPECT_NEAR(climb.fastest, 7, 0.01f);
        EXPECT_NEAR(climb.liftSeconds, 1.5f, 0.1f);
        EXPECT_NEAR(climb.top, 16.5f, 1);
        EXPECT_TRUE(IsFlying());
        EXPECT_EQ(AnimatorState(), AnimState::Fly);
        EXPECT_GT(Player().flyingLight->intensity, 0);
        EXPECT_TRUE(mark.IsEnabled());
        EXPECT_TRUE(IsNear(mark.GetTransform().Position(), FromXZ(XZ(Position()), ground), 0.3f));
        EXPECT_EQ(barShows(), 0);
        EXPECT_TRUE(bar.shown);

        ASSERT_TRUE(RunUntil(IsGrounded, 2));
        RunFrames(1);
        EXPECT_FALSE(IsFlying());
        EXPECT_EQ(Player().flyingLight->intensity, 0);
        EXPECT_FALSE(mark.IsEnabled());
        EXPECT_EQ(Player().playerJumpingVariables->strength->Value, 1) << "the ground refills her at once";
        EXPECT_LT(barShows(), 1) << "the bar is seen to fill";
        RunSeconds(meter.refillTime);
        EXPECT_EQ(barShows(), 1);
        EXPECT_TRUE(bar.shown);
        RunSeconds(meter.linger);
        EXPECT_FALSE(bar.shown);
    }
}

TEST_F(Flight, WithEndlessEnergyTheCeilingIsTwentyEightAboveTheGround) {
    // A negative energy never runs out, so only the ceiling can end a climb of 20 seconds.
    Config().flyEnergy = -1;
    const float radius = Find<CharacterController>("PLAYER").Radius();
    PlaceAt({70, 13, 70});
    EXPECT_NEAR(HoldFly(20).top, 12 - radius + 28, 0.1f);

    Player().overrideMaxFlyHeight = Assets::Create<FloatVariable>(Player());
    Player().overrideMaxFlyHeight->Value = 10;
    PlaceAt({0, 1, 0});
    const float takeOff = Position().y;
    EXPECT_NEAR(HoldFly(20).top, takeOff + 10, 0.1f) << "the ceiling comes down with her";
}

TEST_F(Flight, HoldingTheButtonBrakesAFall) {
    Player().GetTransform().SetPosition({0, 27, 0});
    RunSeconds(0.4f);
    ASSERT_LT(Momentum().y, -19);
    HoldFly(0.5f);
    EXPECT_GE(Momentum().y, 0);
    // High enough that the braking, and not the ground, has stopped her.
    EXPECT_GT(Position().y, 18);
}

TEST_F(Flight, LegacyJumpsAreLowOrHighByHowLongTheButtonWasHeld) {
    Config().jumpMode = PlayerJumpConfig::JumpMode::Legacy;
    const auto jump = [&](float holdSeconds) {
        pad.SetRightTrigger(1);
        RunSeconds(holdSeconds);
        pad.SetRightTrigger(0);
        float top = 0;
        bool flew = false;
        EXPECT_TRUE(RunUntil([&] { return AnimatorState() == AnimState::Jump; }, 0.5f));
        EXPECT_TRUE(RunUntil(
            [&] {
                top = Math::Max(top, Position().y);
                flew |= IsFlying();
                // top > 1 keeps the crouch before the take-off, when she is still grounded, from
                // passing for the landing.
                return top > 1 && IsGrounded() && !Player().playerJumpingVariables->jumping && !IsFlying();
            },
            6));
        RunSeconds(1);
        return std::pair{top, flew};
    };
    const auto [low, lowFlew] = jump(0.1f);
    const auto [high, highFlew] = jump(0.3f);
    EXPECT_GT(high, low + 3);
    EXPECT_FALSE(lowFlew);
    EXPECT_TRUE(highFlew);
    EXPECT_EQ(AnimatorState(), AnimState::Idle);
}

TEST_F(Flight, ALegacyJumpThatRoseFiveEndsOnLandingThoughTheButtonIsHeld) {
    Config().jumpMode = PlayerJumpConfig::JumpMode::Legacy;
    const bool& jumping = Player().playerJumpingVariables->jumping;
    pad.SetRightTrigger(1);
    ASSERT_TRUE(RunUntil([] { return Position().y > 0.25f + 5; }, 2));
    bool jumpingInTheAir = false;
    // The flag is copied in each frame she is in the air and left alone in the frame she lands, so
    // it holds its last value before landing. Were the jump to end early, the wait would stop with
    // it false.
    ASSERT_TRUE(RunUntil([&] { return IsGrounded() || !(jumpingInTheAir = jumping); }, 4));
    EXPECT_TRUE(jumpingInTheAir) << "until she lands";
    EXPECT_FALSE(jumping);
    pad.SetRightTrigger(0);
}

TEST_F(Flight, ALegacyJumpBegunJustAboveTheGroundStartsFromItsFoot) {
    Config().jumpMode = PlayerJumpConfig::JumpMode::Legacy;
    const auto& capsule = Find<CharacterController>("PLAYER");
    // How far her position lies above the lowest point of the capsule with its skin.
    const float foot = capsule.SkinWidth() + capsule.Height() / 2 - capsule.Center().y;
    const float launch = Player().CurrentGroundY() + capsule.Radius() + foot;
    // Low enough not to count as flight, which would keep her from jumping at all, and falling. Short frames, so
    // that she falls next to nothing in the frame of the launch.
    frameTime = 0.001f;
    Player().GetTransform().SetPosition({0, 3.2f, 0});
    RunFrames(1);
    pad.SetRightTrigger(1);
    RunFrames(1);
    pad.SetRightTrigger(0);
    // At the end of the crouch she is put there at once.
    std::optional<float> after;
    for (int frame = 0; frame < 300 && !after; ++frame) {
        const float before = Position().y;
        RunFrames(1);
        // In a frame of a millisecond no fall covers a whole unit, so such a drop can only be her
        // being put at the launch height.
        if (before - Position().y > 1) after = Position().y;
    }
    ASSERT_TRUE(after);
    EXPECT_NEAR(*after, launch, 0.02f);
}

TEST_F(Flight, TheGroundSpeedReturnsAfterALegacyFlight) {
    Config().jumpMode = PlayerJumpConfig::JumpMode::Legacy;
    // Looks her up on each call, since loading a scene replaces her.
    const auto topSpeed = [] { return Player().playerMovementConfig->targetMoveSpeed->Value; };
    Player().GetTransform().SetPosition({0, 30, 0});
    RunFrames(5);
    // In flight the target speed is raised from 20 to 26, and it has to come back even when a new
    // scene cuts the flight short.
    EXPECT_EQ(topSpeed(), 26);
    RunSeconds(2);
    EXPECT_EQ(topSpeed(), 20);

    Player().GetTransform().SetPosition({0, 30, 0});
    RunFrames(5);
    LoadSceneFile("levels/playground");
    EXPECT_EQ(topSpeed(), 20) << "the scene ended in mid-flight";
}

TEST_F(Flight, ACeilingWithinReachOfHerHeadStopsThePulleyOneHeightUnderIt) {
    Config().flySmoothing = 0;  // So that the height that she is drawn to is the pulley's.
    const auto& capsule = Find<CharacterController>("PLAYER");
    const float base = Player().GetCharacterControllerBottom().y, top = base + capsule.Height();
    // How far the pulley rises in one frame.
    const float rate = Config().flyUpSpeed * Config().maxHeight * frameTime;
    SceneObject& roof = SceneObject::Create("Roof");
    roof.GetTransform().SetLocalScale({40, 2, 40});
    roof.AddComponent<BoxCollider>();

    // Her head reaches the radius of her capsule and its skin farther up.
    const float reach = capsule.Radius() + capsule.SkinWidth();
    for (const float gap : {0.5f, reach - 0.05f, reach + 0.2f}) {
        const float ceiling = top + gap;
        // The box is 2 high, so its underside is at the ceiling.
        roof.GetTransform().SetPosition({Position().x, ceiling + 1, Position().z});
        RunFrames(2);  // Where the casts see it.
        // A new flight for each gap, so that no height or strength carries over.
        PlayerFlight flight;
        flight.Refill(Config());
        float rise = 0;
        const auto update = [&](bool held) {
            flight.Update({Config(), capsule, Player().playerVariables->collisionLayers, held, !held, base, base,
                           Config().maxHeight, -10},
                          rise);
            return flight.Height();
        };
        const auto lift = [&] { return update(true); };
        update(false);  // On the ground.
        // The first frame that would take the pulley past the ceiling. With 2.5 to go at 0.2 a
        // frame, floor(12.5) + 1 = 13 frames reach 2.6. The loop runs the frames before it and the
        // check below the last one: a roof within reach has stopped the pulley by then, one out of
        // reach lets it through.
        const int throughRoof = Math::FloorToInt((ceiling - base) / rate) + 1;
        for (int frame = 1; frame < throughRoof; ++frame) lift();
        EXPECT_NEAR(lift(), gap < reach ? ceiling - capsule.Height() : base + throughRoof * rate, 1e-3f) << gap;
    }
}

TEST_F(Flight, AnUnknownModeIsAnError) {
    // The cast makes a value that matches no mode; the frame still finishes, and the error is
    // reported instead of thrown at the test.
    Config().jumpMode = static_cast<PlayerJumpConfig::JumpMode>(2);
    RunFrames(1);
    EXPECT_TRUE(TookError({"Invalid jump mode"}));
}

}  // namespace
