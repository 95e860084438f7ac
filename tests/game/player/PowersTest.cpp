#include <gmock/gmock.h>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/locale/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Fader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/fields/TSR.h"
#include "game/player/ButterflyZone.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerSounds.h"
#include "game/player/ReachRing.h"
#include "game/player/SwarmWarp.h"
#include "harness/Devices.h"
#include "support/Playground.h"

using namespace engine;

namespace {

class Powers : public Playground {
protected:
    static Animator& Body() { return *Find<PlayerAnimation>("PLAYER").animator; }
};

TEST_F(Powers, TheSnapCastsInBothFormsButOnlyTheHeroineIsSeenToSnap) {
    std::vector<bool> casts;
    PlayerController::OnPlayerSpellSend += [&](bool isButterflys) { casts.push_back(isButterflys); };
    const auto wobble = [](int slot) { return Shader::Globals().GetVectorArray("WobbleList")[slot].w; };

    Tap(PadButton::A);
    EXPECT_GT(wobble(0), 0.9f);
    PlayerController::StartAsButterflys();
    Tap(PadButton::A);
    EXPECT_EQ(wobble(1), 0);
    EXPECT_EQ(Audio::StartedCount("heroine/snap"), 1);
    EXPECT_THAT(casts, testing::ElementsAre(false, true));
    RunSeconds(0.8f);
    EXPECT_EQ(wobble(0), 0);
}

TEST_F(Powers, AnEventCallsEverySubscriptionThatStoodWhenItWasRaised) {
    int calls = 0;
    PlayerController::PlayerSpellSend once;
    once = [&](bool) {
        ++calls;
        PlayerController::OnPlayerSpellSend -= once;
    };
    PlayerController::OnPlayerSpellSend += once;
    PlayerController::OnPlayerSpellSend += once;
    Player().APower();
    Player().APower();
    EXPECT_EQ(calls, 2);
}

TEST_F(Powers, SheSingsOnlyAsTheHeroine) {
    pad.SetLeftTrigger(1);
    for (const bool swarm : {false, true}) {
        PlayerController::isSwarm = swarm;
        RunSeconds(1);
        EXPECT_EQ(Find<PlayerSounds>("PLAYER").singSoundEmitter->Parameter("Volume"), swarm ? 0 : 1);
        EXPECT_EQ(Body().GetLayerWeight(Body().GetLayerIndex("Sing")), swarm ? 0 : 1);
    }
}

TEST_F(Powers, TheMagnetGoesOffByItselfUnlessItHasHoldOfSomething) {
    SceneObject& field = SceneObject::Create("Field");
    Player().activateObjects = {nullptr, field.GetTransform()};
    for (const int pushed : {0, 1}) {
        Tessarine::TSR::ForceApplied = pushed;
        Tap(PadButton::B);
        RunSeconds(1.3f);
        EXPECT_TRUE(field.IsActive());
        EXPECT_EQ(Body().GetLayerWeight(4), 1);
        RunSeconds(0.3f);
        EXPECT_EQ(field.IsActive(), pushed > 0);
    }
    Tap(PadButton::X);
    EXPECT_FALSE(field.IsActive()) << "a swarm has no magnet";
    Tap(PadButton::B);
    EXPECT_FALSE(Player().IsMagnetOn());
}

TEST_F(Powers, AMagnetSwitchedOffAndOnAgainWaitsItsFullTimeBeforeItGivesUp) {
    Tessarine::TSR::ForceApplied = 0;
    Tap(PadButton::B);
    RunSeconds(1);
    Tap(PadButton::B);
    Tap(PadButton::B);
    RunSeconds(1.2f);
    EXPECT_TRUE(Player().IsMagnetOn()) << "past the first one's time";
    RunSeconds(0.4f);
    EXPECT_FALSE(Player().IsMagnetOn());
}

TEST_F(Powers, TheFormChangesOncePerCoolDownAndNeverInAWarp) {
    int changes = 0;
    PlayerController::OnPlayerButterflyChange += [&] { ++changes; };
    Tap(PadButton::X);
    RunSeconds(1.2f);
    Tap(PadButton::X);
    EXPECT_EQ(changes, 1);

    RunSeconds(0.4f);
    SwarmWarp::Warping = true;
    pad.SetLeftStick({1, 0});
    Tap(PadButton::X);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Momentum().x, 0);

    SwarmWarp::Warping = false;
    Tap(PadButton::X);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(PlayerController::isSwarm);
}

TEST_F(Powers, TurningHumanInsideAZonePutsHerBackOutsideIt) {
    SceneObject& hedge = SceneObject::Create("Hedge");
    hedge.GetTransform().SetLocalPose({0, 10, 35}, {}, {40, 40, 50});
    hedge.AddComponent<BoxCollider>();
    hedge.AddComponent<ButterflyZone>();
    Tap(PadButton::X);
    pad.SetLeftStick({0, 1});
    RunSeconds(2);
    pad.ReleaseAll();
    RunSeconds(1);
    ASSERT_FALSE(ButterflyZone::ValidPos());

    Transform& body = Player().GetTransform().Child(0);
    const Vector3 restingPlace = body.LocalPosition();
    Tap(PadButton::X);
    EXPECT_TRUE(ButterflyZone::ValidPos());
    EXPECT_NEAR(Position().z, 9, 1);
    EXPECT_TRUE(IsNear(Player().GetTransform().Forward(), Vector3::Back, 0.01f));
    EXPECT_GT(body.Position().z, 30) << "the body glides after her";

    RunSeconds(1.6f);
    EXPECT_EQ(&Player().GetTransform().Child(0), &body);
    EXPECT_TRUE(IsNear(body.LocalPosition(), restingPlace));
    EXPECT_TRUE(IsNear(body.Forward(), Vector3::Back, 0.01f));
}

TEST_F(Powers, TheClosestWarpIsTheFirstOfTheNearestWithinReach) {
    for (const float distance : {100, 30, 30}) {
        SwarmWarp& warp = SceneObject::Create("Warp").AddComponent<SwarmWarp>();
        warp.Distance = distance * distance;
        SwarmWarp::triggerWarps.push_back(warp);
        SwarmWarp::DetectClosest();
        EXPECT_EQ(SwarmWarp::ClosestWarp.Get(), distance == 100 ? nullptr : SwarmWarp::triggerWarps[1].Get());
    }
}

/// A lamp to the north of her, a bellflower to the east, a chime to the west and a kindled brazier to the south.
class Reaches : public Playground {
protected:
    void SetUp() override {
        LoadSceneText(R"([
            { "prefab": "base_flow" }, { "prefab": "player" }, { "prefab": "camera" }, { "prefab": "reach_prompt" },
            { "name": "Ground", "layer": "Ground", "position": [0, -1, 0], "BoxCollider": { "size": [400, 2, 400] } },
            { "prefab": "lamp", "position": [0, 0, 60] }, { "prefab": "bellflower", "position": [60, 0, 0] },
            { "prefab": "chime", "position": [-60, 0, 0] }, { "prefab": "brazier", "position": [0, 0, -80] }])");
        RunSeconds(0.5f);
    }

    static ReachRing& RingOf(std::string_view name) { return *Find(name).GetComponentInChildren<ReachRing>(true); }
    static bool Shown(std::string_view name) { return RingOf(name).GetComponent<Renderer>()->IsEnabled(); }
    /// Of the ring's band, at its brightest.
    static float Brightness(std::string_view name) {
        const auto& colors = RingOf(name).GetComponent<MeshRenderer>()->mesh->Colors();
        return std::ranges::max(colors, {}, &Color::r).r;
    }
};

// A snap that something takes sends a spark to it; one that nothing takes leaves a fizzle at her, and a swarm neither.
TEST_F(Reaches, ASnapShowsWhetherItTookAnything) {
    const ParticleSystem& spark = Find<ParticleSystem>("Spark");
    const auto fizzles = [] { return Audio::StartedCount("heroine/fizzle"); };
    PlaceAt({0, 0, -40});
    Tap(PadButton::A);
    EXPECT_EQ(fizzles(), 1);
    EXPECT_FALSE(spark.IsEmitting());

    PlaceAt({0, 0, 48});
    Tap(PadButton::A);
    EXPECT_EQ(fizzles(), 1);
    EXPECT_TRUE(spark.IsEmitting());
    RunSeconds(0.2f);
    EXPECT_LT(Distance(spark.GetTransform().Position(), Find("Lamp/Unlit").GetTransform().Position()), 3);
    EXPECT_TRUE(Find("Lamp/Solved").IsActive());

    Tap(PadButton::A);
    EXPECT_EQ(fizzles(), 2) << "a lit lamp takes no more";
    PlayerController::StartAsButterflys();
    Tap(PadButton::A);
    EXPECT_EQ(fizzles(), 2);
}

// Her reach round a target shows as a dim line once she is a few steps short of it, within a moment of her coming
// there, lights once she is within it, flares at her snap or while she sings there, and goes once the target is done
// with. A song reaches the flower from where its band, 12 short of it, runs behind her chest.
TEST_F(Reaches, ARingShowsNearItsTargetLightsWithinItAndAnswersHer) {
    PlaceAt({60, 0, -60});
    EXPECT_FALSE(Shown("Bellflower"));
    Player().GetTransform().SetPosition({60, 0, -34});
    RunSeconds(0.3f);
    ASSERT_TRUE(Shown("Bellflower"));
    EXPECT_FALSE(RingOf("Bellflower").IsLit());
    const float faint = Brightness("Bellflower");

    PlaceAt({60, 0, -28});
    EXPECT_TRUE(RingOf("Bellflower").IsLit());
    const float lit = Brightness("Bellflower");
    EXPECT_GT(lit, faint * 3);
    pad.SetLeftTrigger(1);
    RunSeconds(0.5f);
    EXPECT_GT(Brightness("Bellflower"), lit);
    RunSeconds(1);
    pad.SetLeftTrigger(0);
    RunSeconds(1);
    EXPECT_FALSE(Shown("Bellflower")) << "it has woken";

    PlaceAt({0, 0, 50});
    const float before = Brightness("Lamp");
    Tap(PadButton::A);
    EXPECT_GT(Brightness("Lamp"), before);
    RunSeconds(1);
    EXPECT_FALSE(Shown("Lamp")) << "it is lit";
}

// While the key shows over a lamp or a chime, a snap takes it, even as she walks or flies on out of its reach before
// her snap comes: the key shows for a moment after she has left, and the snap then still takes.
TEST_F(Reaches, ASnapTakesWhileTheKeyShowsAsSheMovesOn) {
    struct Case {
        const char* target;
        Vector3 from;
        bool flies;
    };
    for (const auto& [target, from, flies] :
         {Case{"Lamp", {0, 0, 48}, false}, {"Lamp", {0, 0, 50}, true}, Case{"Chime", {-60, 0, -12}, false}}) {
        SetUp();
        const Fader& prompt = Find<Fader>("Key Plate");
        PlaceAt(from);
        EXPECT_TRUE(prompt.shown) << target;
        if (flies) pad.SetRightTrigger(1);
        else pad.SetLeftStick({0, -1});
        const ReachRing& ring = RingOf(target);
        EXPECT_TRUE(RunUntil([&] { return !ring.Reaches(Position()); }, 3)) << target << " she stays within reach";
        EXPECT_TRUE(prompt.shown) << target << ": the key went as soon as she left";
        Tap(PadButton::A);
        pad.ReleaseAll();
        EXPECT_TRUE(Find(std::string(target) + "/Solved").IsActive()) << target << (flies ? ", flying" : "");
    }
}

// Within reach of what a snap or a song acts on, a plate over it names the key and the button; there is none out of
// reach, nor on a touch screen, where the button itself shows.
TEST_F(Reaches, APromptOverWhatSheReachesNamesTheKeyAndButton) {
    const Fader& prompt = Find<Fader>("Key Plate");
    const auto says = [&] {
        RunFrames(1);
        return Find<TextLabel>("Key Text").text;
    };
    PlaceAt({0, 0, 20});
    EXPECT_FALSE(prompt.shown);

    PlaceAt({0, 0, 48});
    EXPECT_TRUE(prompt.shown);
    EXPECT_EQ(says(), Localization::Translate("prompt.snap"));
    const Vector3 lamp = Camera::Main()->WorldToScreenPoint(Find("Lamp/Unlit").GetTransform().Position());
    const Vector2 plate = Find<RectTransform>("Key Plate").ScreenPosition();
    EXPECT_NEAR(plate.x, lamp.x, 1);
    EXPECT_GT(plate.y, lamp.y) << "over the lamp";

    PlaceAt({60, 0, -12});
    EXPECT_EQ(says(), Localization::Translate("prompt.sing"));
    PlaceAt({60, 0, -40});
    EXPECT_FALSE(prompt.shown);
    PlaceAt({0, 0, -95});
    EXPECT_EQ(says(), Localization::Translate("prompt.fan")) << "the voice fans a brazier";

    PlaceAt({60, 0, -12});
    Finger().Tap({640, 700});
    RunSeconds(1);
    EXPECT_EQ(Find<Fader>("Reach Prompt").Opacity(), 0);
}

}  // namespace
