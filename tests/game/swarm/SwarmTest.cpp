#include <algorithm>

#include "engine/assets/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialFloat.h"
#include "engine/scripting/StateMachine.h"
#include "game/player/ButterflyZone.h"
#include "game/player/PlayerController.h"
#include "game/scenery/PipeRattle.h"
#include "game/swarm/TovoBoid.h"
#include "game/swarm/TovoSpark.h"
#include "harness/Allocations.h"
#include "harness/Capture.h"
#include "harness/Devices.h"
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
    EXPECT_TRUE(IsNear(Horizontal(Player().Position()), {100, 0, 18}, 1.5f));
    RunSeconds(1.5f);
    EXPECT_NEAR(Find("Body").GetTransform().Position().x, 50, 15);

    ASSERT_TRUE(RunUntil([] { return !SwarmWarp::Warping; }, 3));
    EXPECT_EQ(Player().Child(0).Name(), "Body");
    EXPECT_TRUE(IsNear(Player().Child(0).LocalPosition(), {0, 8, 0}));
    EXPECT_EQ(Player().Child(1).Child(0).Name(), "Warm Light");
    EXPECT_EQ(Player().Child(1).Child(1).Name(), "Cool Light");
    RunSeconds(2.5f);
    EXPECT_EQ(ShareNear(Player().Position(), 30), 1);

    Steer({0, 1}, 0.5f);
    EXPECT_FALSE(RunUntil([] { return SwarmWarp::Warping; }, 4));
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
