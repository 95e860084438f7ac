#include <algorithm>

#include "engine/assets/Prefab.h"
#include "engine/assets/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialFloat.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scripting/StateMachine.h"
#include "game/player/ButterflyZone.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerPushForce.h"
#include "game/scenery/PipeRattle.h"
#include "game/swarm/FireFuel.h"
#include "game/swarm/PipeMouthMark.h"
#include "game/swarm/PipeWarp.h"
#include "game/swarm/SwarmMark.h"
#include "game/swarm/TovoBoid.h"
#include "game/swarm/TovoSpark.h"
#include "harness/Allocations.h"
#include "harness/Capture.h"
#include "harness/Devices.h"
#include "harness/Route.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

struct Swarm : GameTest {
    VirtualPad pad;

    void Enter(std::string_view objects = "null", std::string_view swarm = "") {
        LoadSceneText(fmt::format(R"([{{"prefab": "base_flow"}},
            {{"layer": "Ground", "position": [0, -1, 0], "BoxCollider": {{"size": [600, 2, 600]}}}},
            {{"prefab": "player", "overrides": {{"Swarm": {{{}}}}}}}, {{"prefab": "camera"}}, {}])",
                                  swarm, objects));
        RunFrames(2);
    }

    void ChangeForm(float thenWait) {
        pad.Tap(PadButton::X);
        RunSeconds(thenWait);
    }

    void Steer(Vector2 stick, float seconds) {
        pad.SetLeftStick(stick);
        RunSeconds(seconds);
        pad.SetLeftStick({});
    }

    static Transform& Player() { return Find("PLAYER").GetTransform(); }
    static float BodyClip() { return Find<MaterialFloat>("Heroine").GetValue(); }

    template <class Test> static float Share(Test holds) {
        const auto all = TovoBoid::Inst->Butterflies();
        return static_cast<float>(std::ranges::count_if(all, holds, &Swarmy::PosRotRand)) /
               static_cast<float>(all.size());
    }
    static float ShareShown() {
        return Share([](const PosRotRand& one) { return one.vis > 0; });
    }
    static float ShareNear(Vector3 point, float reach) {
        return Share([&](const PosRotRand& one) { return one.vis > 0 && Distance(one.pos, point) < reach; });
    }
    static float SharePerched() {
        return Share([](const PosRotRand& one) { return one.flapRange < 0.3f; });
    }
};

/// A pipe whose mouth A is at `mouthA`, facing north into the pipe, and whose mouth B is `gap` to the north of it,
/// facing south. Both have a range of 10, whatever the game's pipes reach.
struct PipeAt {
    Vector3 mouthA{100, 8, 100};
    float gap = 60;

    std::string Text() const {
        return fmt::format(R"({{"prefab": "pipe", "with": {{"a": [{}, {}, {}], "b": [{}, {}, {}], "seconds": 0.5}},
                                "PipeWarp": {{"detectRange": 10}}}})",
                           mouthA.x, mouthA.y, mouthA.z, mouthA.x, mouthA.y, mouthA.z + gap);
    }
};

/// The swarm in the open, held where it is put, beside a pipe.
struct PipeEntry : Swarm {
    void EnterBeside(PipeAt pipe = {}) {
        Enter(pipe.Text());
        ChangeForm(2);
        // What the mouths push her away with is not theirs to decide.
        Find<PlayerController>("PLAYER").enableMovement = false;
        DestroyImmediately(Find<PlayerPushForce>("PLAYER"));
    }

    /// Puts the middle of the swarm there and holds the stick so, until a trip starts; the seconds that took.
    std::optional<float> SecondsToEnter(Vector3 swarmAt, Vector2 stick, float patience) {
        LeaveRange();
        Player().SetPosition(swarmAt - Vector3::Up * TovoBoid::height);
        pad.SetLeftStick(stick);
        float waited = 0;
        while (!SwarmWarp::Warping && waited < patience) RunFrames(1), waited += frameTime;
        pad.SetLeftStick({});
        return SwarmWarp::Warping ? std::optional(waited) : std::nullopt;
    }

    /// Lets go of the stick at the edge of mouth A's range, which ends any steering, and then goes beyond every
    /// range, which ends any lingering.
    void LeaveRange() {
        EXPECT_TRUE(RunUntil([] { return !SwarmWarp::Warping; }, 2));
        for (const Vector3 place : {PipeAt().mouthA + Vector3{-8, -TovoBoid::height, 0}, Vector3{-100, 0, -100}}) {
            Player().SetPosition(place);
            RunFrames(2);
        }
    }
};

constexpr std::string_view OneWayPipe =
    R"({"prefab": "pipe", "with": {"a": [0, 8, 30], "b": [100, 8, 30], "bYaw": 0, "twoWay": false}})";

}  // namespace

TEST_F(Swarm, SheDissolvesFliesPerchesAndGathersAgain) {
    Enter();
    EXPECT_EQ(ShareShown(), 0);

    ChangeForm(0.1f);
    Steer({0, 1}, 3);
    EXPECT_EQ(BodyClip(), 1);
    EXPECT_GT(ShareNear(Player().Position() + Vector3::Up * TovoBoid::height, 20), 0.95f);
    EXPECT_EQ(SharePerched(), 0);
    EXPECT_EQ(AllocationsIn([&] { Steer({1, 0}, 1); }), 0u);

    RunSeconds(10);
    EXPECT_GT(SharePerched(), 0.7f);
    Steer({0, -1}, 2);
    EXPECT_EQ(SharePerched(), 0);

    ChangeForm(12);
    EXPECT_EQ(BodyClip(), 0);
    EXPECT_EQ(ShareShown(), 0);
}

TEST_F(Swarm, AFireBurnsButterfliesThatReturnLater) {
    Enter(R"({"prefab": "fire", "position": [3, 0, 40]})");
    ChangeForm(2);
    pad.SetLeftStick({0, 1});
    EXPECT_TRUE(RunUntil([] { return TovoBoid::Inst->AliveCount() < TovoBoid::Inst->count; }, 5));
    const int burnt = TovoBoid::Inst->count - TovoBoid::Inst->AliveCount();
    EXPECT_LT(ShareShown(), 1);
    EXPECT_EQ(TovoBoid::spark->SparkCount(), burnt * TovoBoid::spark->sparksPerButterfly);

    Steer({0, 1}, 9);
    EXPECT_EQ(ShareShown(), 1);
    EXPECT_EQ(TovoBoid::spark->SparkCount(), 0);
}

TEST_F(Swarm, APipeCarriesHerOneWayAndGivesHerChildrenBack) {
    Enter(OneWayPipe);
    ChangeForm(2);
    Steer({0, 1}, 1.4f);
    ASSERT_TRUE(RunUntil([] { return SwarmWarp::Warping; }, 3));
    // She is put down 12 in front of the far mouth at once, and may glide on a little with the speed she came in at.
    const Vector3 putDown{100, 0, 18};
    EXPECT_TRUE(IsNear(Horizontal(Player().Position()), putDown, 1.5f));
    const PlayerController& her = Find<PlayerController>("PLAYER");
    const float glide =
        Length(Horizontal(her.playerVariables->momentum->Value)) / her.playerMovementConfig->movementSharpness->Value;
    RunSeconds(1.5f);
    EXPECT_NEAR(Find("Body").GetTransform().Position().x, 50, 15);

    ASSERT_TRUE(RunUntil([] { return !SwarmWarp::Warping; }, 3));
    // She is there still as the trip ends, no farther on than that speed carries her as it dies away.
    EXPECT_TRUE(IsNear(Horizontal(Player().Position()), putDown, 1.5f + glide));
    EXPECT_EQ(Player().Child(0).Name(), "Body");
    EXPECT_TRUE(IsNear(Player().Child(0).LocalPosition(), {0, 8, 0}));
    EXPECT_EQ(Player().Child(1).Child(0).Name(), "Warm Light");
    EXPECT_EQ(Player().Child(1).Child(1).Name(), "Cool Light");
    RunSeconds(2.5f);
    EXPECT_EQ(ShareNear(Player().Position(), 30), 1);

    Steer({0, 1}, 0.5f);
    EXPECT_FALSE(RunUntil([] { return SwarmWarp::Warping; }, 4));
}

TEST_F(PipeEntry, LingeringTakesLongerTheFartherFromTheMouthSheWaits) {
    EnterBeside();
    const Vector3 mouth = PipeAt().mouthA;
    for (const float away : {0.0f, 4.0f, 7.0f}) {
        const float nearness = 1 - away / 10;
        const auto seconds = SecondsToEnter(mouth + Vector3{-away, 0, 0}, {}, 4);
        ASSERT_TRUE(seconds) << away;
        EXPECT_NEAR(*seconds, 0.65f / nearness, 3 * frameTime) << away;
    }
    EXPECT_FALSE(SecondsToEnter(mouth + Vector3{-10.5f, 0, 0}, {}, 4)) << "beyond the range";
}

TEST_F(PipeEntry, TheRingUnderAMouthIsTheGroundFromWhichAWaitingSwarmIsTakenWithinTwoSeconds) {
    EnterBeside();
    const MeshRenderer& ring = *Find<PipeMouthMark>("A").reach;
    const float radius = ring.mesh->GetBounds().max.x * ring.GetTransform().WorldScale().x;
    const Vector3 mouth = PipeAt().mouthA;
    const auto inside = SecondsToEnter(mouth + Vector3{-(radius - 0.25f), 0, 0}, {}, 4);
    ASSERT_TRUE(inside);
    EXPECT_LT(*inside, 2);
    const auto outside = SecondsToEnter(mouth + Vector3{-(radius + 0.25f), 0, 0}, {}, 4);
    ASSERT_TRUE(outside);
    EXPECT_GT(*outside, 2);
}

// A mouth that takes no swarm in shows neither the rings on the ground nor the glow of one that does: the far end of a
// pipe that runs one way, and either end of a pipe that is switched off.
TEST_F(Swarm, OnlyAMouthThatTakesTheSwarmShowsItsRingsAndGlows) {
    Enter(fmt::format(
        "{}, {}", OneWayPipe,
        R"({"prefab": "pipe", "name": "Both Ways", "with": {"a": [0, 8, 130], "b": [100, 8, 130], "bYaw": 0}})"));
    const auto shows = [](std::string_view mouth) {
        const PipeMouthMark& mark = Find<PipeMouthMark>(mouth);
        const bool glows = mark.rim->SharedMaterial() != mark.dullRim;
        EXPECT_EQ(mark.reach->Owner().IsActive(), glows) << mouth;
        EXPECT_EQ(mark.invitation->IsActive(), glows) << mouth;
        return glows;
    };
    for (const auto& [mouth, takes] :
         {std::pair{"Pipe/A", true}, {"Pipe/B", false}, {"Both Ways/A", true}, {"Both Ways/B", true}})
        EXPECT_EQ(shows(mouth), takes) << mouth;
    Find<PipeWarp>("Both Ways").SetEnabled(false);
    RunFrames(1);
    EXPECT_FALSE(shows("Both Ways/A"));
    EXPECT_FALSE(shows("Both Ways/B"));
}

TEST_F(PipeEntry, WithBothMouthsInRangeTheLaterDecidesTheWayAndTheLinger) {
    const PipeAt pipe{.gap = 6};
    EnterBeside(pipe);
    // 1 from A and 5 from B: the linger goes by B's nearness.
    LeaveRange();
    Player().SetPosition(pipe.mouthA + Vector3{0, -TovoBoid::height, 1});
    RunFrames(3);
    EXPECT_FALSE(SwarmWarp::AToB);
    const auto seconds = SecondsToEnter(pipe.mouthA + Vector3{0, 0, 1}, {}, 4);
    ASSERT_TRUE(seconds);
    EXPECT_NEAR(*seconds, 0.65f / 0.5f, 3 * frameTime);
}

TEST_F(PipeEntry, SteeringInEntersAtOnceAlongThePipeAndAfterAFifthOfASecondAcrossIt) {
    EnterBeside();
    // West of the mouth, so that the mouth lies east of her and the pipe runs north.
    const Vector3 west = PipeAt().mouthA + Vector3{-2, 0, 0};
    const std::pair<Vector2, std::optional<float>> rows[] = {
        {{0, 1}, 0},             // straight along the pipe
        {{0.53f, 0.85f}, 0},     // 0.85 along it
        {{0.66f, 0.75f}, 0.2f},  // 0.75 along it, so only toward the mouth
        {{1, 0}, 0.2f},
        {{-0.2f, -0.98f}, 0.2f},          // a little away from the mouth still counts
        {{-0.3f, -0.95f}, std::nullopt},  // more than a quarter away does not, and the linger takes 0.81 s
    };
    for (const auto& [stick, seconds] : rows) {
        const auto entered = SecondsToEnter(west, stick, 0.5f);
        ASSERT_EQ(entered.has_value(), seconds.has_value()) << stick.x << ", " << stick.y;
        if (seconds) {
            EXPECT_NEAR(*entered, *seconds, 2 * frameTime) << stick.x << ", " << stick.y;
        }
    }
}

TEST_F(PipeEntry, LettingGoOfTheStickOrLeavingTheInnerRingStartsTheSteeringAgain) {
    EnterBeside();
    const Vector3 mouth = PipeAt().mouthA, west = mouth + Vector3{-2, 0, 0};
    const auto steer = [&](int frames) {
        pad.SetLeftStick({1, 0});
        RunFrames(frames);
    };
    const std::function<void()> breaks[] = {
        [&] { pad.SetLeftStick({}), RunFrames(1); },
        [&] {
            Player().SetPosition(mouth + Vector3{-5, -8, 0}), RunFrames(1),
                Player().SetPosition(west - Vector3::Up * 8);
        },
    };
    for (const auto& interrupt : breaks) {
        LeaveRange();
        Player().SetPosition(west - Vector3::Up * TovoBoid::height);
        RunFrames(2);
        // Five frames of steering each side of the break: a sixth of a second each, and a third together.
        steer(5);
        interrupt();
        steer(5);
        EXPECT_FALSE(SwarmWarp::Warping);
        steer(2);
        EXPECT_TRUE(SwarmWarp::Warping);
        pad.SetLeftStick({});
    }
}

// The swarm's mark lies on the ground under her while the swarm flies, or hovers on its way, and goes once it has
// settled; her own drop mark is for her human form.
TEST_F(Swarm, ItsMarkShowsWhereItIsOverTheGroundUntilItSettles) {
    Enter();
    const Renderer& ring = *Find("Swarm/Mark").GetComponentInChildren<Renderer>(true);
    const Renderer& hers = *Find("Drop Mark").GetComponentInChildren<Renderer>(true);
    const auto onTheGroundUnderHer = [&] {
        return ring.IsEnabled() && IsNear(ring.GetTransform().Position(), FromXZ(XZ(Player().Position())), 0.3f);
    };
    ChangeForm(2);
    pad.SetLeftStick({0, 1});
    RunSeconds(1);
    EXPECT_TRUE(onTheGroundUnderHer()) << "on its way";
    pad.SetLeftStick({});
    EXPECT_TRUE(RunUntil([&] { return !ring.IsEnabled(); }, 3)) << "it settles";
    EXPECT_LT(TovoBoid::Inst->Hover(), Find<SwarmMark>("Swarm/Mark").hoversAbove);

    pad.SetRightTrigger(1);
    RunSeconds(1.5f);
    EXPECT_GT(Player().Position().y, 5);
    EXPECT_TRUE(onTheGroundUnderHer()) << "in flight";
    EXPECT_FALSE(hers.IsEnabled());
}

// A swarm let go with its mark on the plate comes to rest there, pressing it, from whichever side it came; as it
// settles from its hover the camera sees it slide back toward itself, and the mark shows that it does not.
TEST_F(Swarm, ASwarmLetGoWithItsMarkOnThePlateOfTheEmberPathRestsThere) {
    Route::LoadScene(*this, "007-EMBER PATH");
    RunSeconds(2);
    ChangeForm(2);
    const Vector3 plate = Find("Plate").GetTransform().Position();
    const float face = Find("Plate/Solved").GetComponent<Renderer>()->WorldBounds().Extents().x;
    const Transform& mark = Find("Swarm/Mark").GetTransform();
    for (const Vector2 from : {Vector2{0, -1}, Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}}) {
        Player().SetPosition(plate + FromXZ(from * 18));
        RunSeconds(2.5f);
        ASSERT_FALSE(Find("Plate/Solved").IsActive());
        pad.SetLeftStick(-from);
        EXPECT_TRUE(RunUntil([&] { return Distance(XZ(mark.Position()), XZ(plate)) < 0.7f * face; }, 4));
        pad.SetLeftStick({});
        RunSeconds(3);
        const std::string side = testing::PrintToString(from);
        EXPECT_LT(Distance(XZ(Player().Position()), XZ(plate)), face) << side;
        EXPECT_TRUE(Find("Plate/Solved").IsActive()) << side;
        EXPECT_LT(TovoBoid::Inst->Hover(), 2) << side;
    }
}

/// Butterflies of their own, beside upright fires of radius 2 whose cores run 5 above and below their centres.
struct Fire : Swarm {
    static constexpr float Radius = 2;

    void SetUp() override { Enter(); }

    /// A fire that far to the west of the butterfly.
    static FireFuel& FireBeside(const Swarmy& butterfly, float distance) {
        SceneObject& fire = SceneObject::Create("Fire");
        fire.GetTransform().SetPosition(butterfly.Position() - Vector3{distance, 0, 0});
        fire.AddComponent<CapsuleCollider>([](CapsuleCollider& core) { core.SetRadius(Radius), core.SetHeight(10); });
        return fire.AddComponent<FireFuel>();
    }

    /// Seconds until it lives again.
    float DeadFor(Swarmy& dead) const {
        float seconds = 0;
        while (dead.Update({}, {}, 1, 1, 0, {}) == Vector3{0, -10000, 0}) seconds += frameTime;
        return seconds;
    }
};

TEST_F(Fire, ItBurnsWithinItsRadiusAndPushesAwayAndUpWithinThreeRadii) {
    for (const float distance :
         {Radius - 0.01f, Radius + 0.01f, 2.5f * Radius, 3 * Radius - 0.01f, 3 * Radius + 0.01f}) {
        Swarmy butterfly({}, 0.5f);
        FireFuel& fire = FireBeside(butterfly, distance);
        int alive = 4;
        const bool burnt = butterfly.CheckFireHit(fire, {1, 9}, 4, alive);
        EXPECT_EQ(burnt, distance <= Radius) << distance;
        EXPECT_EQ(alive, burnt ? 3 : 4) << distance;
        EXPECT_EQ(fire.heat, burnt ? 20 * frameTime : 0) << distance;

        const bool warmed = !burnt && distance <= 3 * Radius;
        const Vector3 push = (Vector3::Right + Vector3::Up) * ((1 - distance / (Radius + 20)) * frameTime * 70);
        EXPECT_TRUE(IsNear(butterfly.HeatPush(), warmed ? push : Vector3(), 1e-4f)) << distance;
        DestroyImmediately(fire.Owner());
    }
}

// So that a player sees why the swarm thins there, a fire of the kit flares and crackles as butterflies burn in it,
// once for a frame's burns, and dies down again.
TEST_F(Fire, AFireFlaresAndCracklesAsButterfliesBurnInIt) {
    SceneObject& fire = Instantiate(Assets::Load<Prefab>("prefabs/fire"));
    RunFrames(1);
    const Light& glow = Find<Light>("Fire/Glow");
    const ParticleSystem& blaze = Find<ParticleSystem>("Fire/Blaze");
    const float calm = glow.intensity, rate = blaze.emissionRate;
    const auto burn = [&](int butterflies) {
        int alive = butterflies;
        for (int i = 0; i < butterflies; ++i) {
            Swarmy butterfly(fire.GetTransform().Position() + Vector3::Up * 6, 0.5f);
            ASSERT_TRUE(butterfly.CheckFireHit(*fire.GetComponent<FireFuel>(), {1, 9}, 4, alive));
        }
    };
    burn(3);
    RunFrames(1);
    EXPECT_GT(glow.intensity, 2 * calm);
    EXPECT_GT(blaze.emissionRate, 2 * rate);
    EXPECT_EQ(Audio::StartedCount("swarm/burn"), 1);
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(glow.intensity, calm);
    EXPECT_FLOAT_EQ(blaze.emissionRate, rate);
    burn(1);
    EXPECT_EQ(Audio::StartedCount("swarm/burn"), 2);
}

TEST_F(Fire, TheFewerAreLeftTheSoonerTheBurntReturn) {
    // Of 4, with 1 to 9 seconds: all alive gives up to 9, half of them up to 1 + 8 / 4, one of them up to 1 + 8 / 16.
    for (auto [alive, latest] : {std::pair{4, 9.0f}, {2, 3.0f}, {1, 1.5f}}) {
        float first = 100, last = 0;
        for (int i = 0; i < 40; ++i) {
            Swarmy one({}, 0.5f);
            FireFuel& fire = FireBeside(one, 0);
            int count = alive;
            ASSERT_TRUE(one.CheckFireHit(fire, {1, 9}, 4, count));
            DestroyImmediately(fire.Owner());
            const float seconds = DeadFor(one);
            first = Math::Min(first, seconds), last = Math::Max(last, seconds);
        }
        EXPECT_GE(first, 1 - frameTime) << alive;
        EXPECT_LE(last, latest + frameTime) << alive;
        EXPECT_GT(last, latest - (latest - 1) / 4) << alive;
    }
}

TEST_F(Swarm, ABurntButterflyFlashesForFourThirdsOfASecond) {
    Enter();
    TovoSpark& spark = *TovoBoid::spark;
    spark.AddSpark({0, 8, 0}, Vector3::Right);
    RunSeconds(1.3f);
    EXPECT_EQ(spark.FlashCount(), 1);
    RunSeconds(0.07f);
    EXPECT_EQ(spark.FlashCount(), 0);

    for (int i = 0; i < TovoBoid::Inst->count + 5; ++i) spark.AddSpark({0, 8, 0}, {});
    EXPECT_EQ(spark.FlashCount(), TovoBoid::Inst->count) << "one a butterfly";
}

TEST_F(Swarm, ItsSoundFollowsTheButterfliesMotionAndFallsSilentWhenSheIsHuman) {
    Enter();
    const SoundEmitter& voice = *TovoBoid::Inst->GetComponent<BoidSounds>()->moveSoundEmitter;
    const auto heard = [&] {
        return Vector2{voice.Parameter("ButterflyMovement"), voice.Parameter("ButterflyUpDown")};
    };
    // The sums of the butterflies' motion in hundredths of a frame, blended into the last value taken as a share.
    const auto expected = [&](Vector2 before) {
        Vector2 sum;
        for (const Swarmy& butterfly :
             PlayerController::isSwarm ? TovoBoid::Inst->Butterflies() : std::span<const Swarmy>()) {
            const Vector3 motion = butterfly.Motion() * (0.01f / frameTime);
            sum += Vector2{Length(XZ(motion)), motion.y};
        }
        const float heardBy = static_cast<float>(PlayerController::isSwarm ? TovoBoid::Inst->count : 1);
        return Vector2{Math::Lerp(before.x / 128, sum.x, 10 * frameTime),
                       Math::Lerp(before.y / heardBy, sum.y, 10 * frameTime)};
    };
    ChangeForm(2);
    pad.SetLeftStick({0, 1});
    pad.SetRightTrigger(1);
    RunSeconds(0.5f);
    for (const bool swarm : {true, false}) {
        if (!swarm) pad.Tap(PadButton::X), RunFrames(2);
        ASSERT_EQ(PlayerController::isSwarm, swarm);
        const Vector2 before = heard();
        RunFrames(1);
        const Vector2 now = heard(), rule = expected(before);
        EXPECT_NEAR(now.x, rule.x, 1e-3f) << swarm;
        EXPECT_NEAR(now.y, rule.y, 1e-3f) << swarm;
        if (swarm) {
            EXPECT_GT(now.x, 1) << "she flies north";
            EXPECT_GT(now.y, 0) << "and up";
        }
    }
}

TEST_F(Swarm, APipeFallsQuietWhenSheTurnsHumanAtItsMouth) {
    Enter(R"({"prefab": "pipe", "with": {"a": [0, 8, 6], "b": [100, 8, 30]}})");
    const PipeWarpRattle& rattle = *SceneObject::FindComponent<PipeWarpRattle>();
    ChangeForm(1.7f);
    ASSERT_GT(rattle.GetTotalRattle(), 0);
    ChangeForm(2);
    ASSERT_FALSE(PlayerController::isSwarm);
    EXPECT_EQ(rattle.GetTotalRattle(), 0);
}

TEST_F(Swarm, AGrilleThatStartsBeforeTheSwarmStillLetsItThrough) {
    LoadSceneText(R"([{"prefab": "base_flow"}, {"prefab": "grille", "position": [0, 0, 30]},
        {"layer": "Ground", "position": [0, -1, 0], "BoxCollider": {"size": [600, 2, 600]}},
        {"prefab": "player"}, {"prefab": "camera"}, {"prefab": "level_entry", "position": [-30, 8, 0]}])");
    Steer({0, 1}, 5);
    EXPECT_GT(Player().Position().z, 50);
}

TEST_F(Swarm, LeavingInTheMiddleOfATripLeavesTheNextSceneSound) {
    Enter(OneWayPipe);
    ChangeForm(2);
    Steer({0, 1}, 1.4f);
    ASSERT_TRUE(RunUntil([] { return SwarmWarp::Warping; }, 3));

    Enter();
    EXPECT_FALSE(SwarmWarp::Warping);
    EXPECT_FALSE(PlayerController::isSwarm);
    Steer({0, 1}, 2);
    EXPECT_GT(Player().Position().z, 30);
    EXPECT_EQ(BodyClip(), 0);
}

TEST_F(Swarm, OnlyTheSwarmEntersAZoneAndSheIsPutBackIfSheChangesThere) {
    Enter(R"({"prefab": "thicket", "position": [0, 0, 40]})");
    Steer({0, 1}, 3);
    EXPECT_LT(Player().Position().z, 25);

    ChangeForm(2);
    Steer({0, 1}, 1);
    RunSeconds(1);
    ASSERT_FALSE(ButterflyZone::ValidPos());
    ChangeForm(2);
    EXPECT_TRUE(ButterflyZone::ValidPos());
    EXPECT_LT(Player().Position().z, 25.5f);
    EXPECT_EQ(Player().Child(0).Name(), "Body");
}

TEST_F(Swarm, ALevelEntryReleasesItAfterAMoment) {
    Enter(
        R"({"prefab": "level_entry", "position": [-30, 8, 0], "rotation": -90}, {"prefab": "grille", "position": [0, 0, 30]})");
    EXPECT_TRUE(PlayerController::isSwarm);
    EXPECT_EQ(BodyClip(), 1);
    RunSeconds(1);
    EXPECT_EQ(ShareShown(), 0);
    RunSeconds(0.4f);
    EXPECT_GT(ShareNear({-30, 8, 0}, 12), 0.05f);
    Steer({0, 1}, 4);
    EXPECT_GT(Player().Position().z, 50) << "the grille knows that she is a swarm";
    EXPECT_EQ(ShareShown(), 1);
}

TEST_F(Swarm, ASwarmOfOneSurvivesSnapsAndLongFrames) {
    Enter("null", R"("TovoBoid": {"count": 1, "startAsButterflys": true})");
    for (const float seconds : {0.001f, 1 / 3.0f, 1 / 30.0f}) {
        frameTime = seconds;
        pad.Tap(PadButton::A);
        RunFrames(120);
    }
    EXPECT_EQ(ShareNear(Player().Position(), 25), 1);
}

TEST_F(Swarm, BothDrawPathsShowTheSameButterfliesInTheSamePlaces) {
    const auto draw = [&](std::string_view mesher) {
        Random::Global() = Random(1);
        Time::Start(0);
        LoadSceneText(fmt::format(R"([
            {{"tag": "MainCamera", "position": [0, 8, -30], "Camera": {{"clear": "Color"}}}},
            {{"name": "Bones", "children": [{{"name": "Player:Neck_Skin"}}, {{"name": "Player:Dress6_Skin"}}]}},
            {{"prefab": "swarm", "StateMachine:gather": {{"enabled": false}}, {}
              "TovoBoid": {{"count": 30, "_useComputeShader": false}}}},
            {{"prefab": "player", "active": false}}])",
                                  mesher));
        TovoBoid& swarm = Find<TovoBoid>("Swarm");
        swarm.playerControll = nullptr;
        swarm.target = Find("Bones").GetTransform();
        RunSeconds(1.5f);
        return Capture(*this);
    };
    const Picture gpu = draw("");
    const Picture cpu = draw(R"("TovoBoidMesher": {"mat": "materials/butterfly_meshed"},)");

    // They bank differently, so compare the neighbourhood of each butterfly and not its pixels.
    int seenByBoth = 0;
    for (const Swarmy& butterfly : TovoBoid::Inst->Butterflies()) {
        const Vector3 pixel = Camera::Main()->WorldToScreenPoint(butterfly.Position());
        const Rect around{pixel.x - 12, pixel.y - 12, 24, 24};
        const Color a = gpu.Mean(around), b = cpu.Mean(around);
        seenByBoth += a.r + a.b > 0.03f && b.r + b.b > 0.03f;
    }
    EXPECT_GE(seenByBoth, 27);
    const Rect all{0, 0, 1280, 720};
    EXPECT_NEAR(gpu.Mean(all).r / cpu.Mean(all).r, 1, 0.4);
}

TEST_F(Swarm, TheWorkbenchActionsAnswerTheHumanOnly) {
    LoadSceneFile("workbench/swarm");
    RunFrames(2);
    ChangeForm(2);
    pad.Tap(PadButton::A);
    RunFrames(3);
    EXPECT_EQ(Find<StateMachine>("Bell").ActiveStateName(), "Waiting");

    ChangeForm(1);
    pad.Tap(PadButton::A);
    Keyboard::Tap(KeyCode::X);
    RunFrames(3);
    EXPECT_EQ(Find<StateMachine>("Bell").ActiveStateName(), "Rung");
    EXPECT_EQ(Camera::Main()->fieldOfView, 8);
}
