/*
 * Plays small animation graphs on a rig of three objects and checks heights, angles, root motion
 * and the order of callbacks. Each test passes its graph as JSON to Load, which puts it into a
 * scene with a shared set of clips and returns the Animator. Frames then run at a fixed 0.05
 * seconds, so the expected values can be worked out by hand. Ear and Announcer append words to one
 * string, which shows both how often and in what order events and state changes arrive.
 */
#include "engine/animation/Animator.h"
#include "engine/render/Light.h"
#include "engine/types/TypeRegistry.h"
#include "harness/Allocations.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

std::string heard;

// Sits on the same object as the Animator. Clip events call its methods by their registered names,
// so the names here must match the "call" entries in the graphs.
struct Ear : Component {
    static void Describe(TypeBuilder<Ear>& type) {
        type.Method("Top", &Ear::Top);
        type.Method("Bottom", &Ear::Bottom);
    }

    void Top() { heard += "top "; }
    void Bottom() { heard += "bottom "; }
};

// A graph attaches this to a state by listing its type name under "behaviours".
struct Announcer : StateBehaviour {
    static void Describe(TypeBuilder<Announcer>& type) { type.Base<StateBehaviour>(); }

    void OnStateEnter(Animator&, const AnimatorStateInfo&) override { heard += "enter "; }
    void OnStateExit(Animator&, const AnimatorStateInfo&) override { heard += "exit "; }
};

struct Animation : EngineTest {
    // The types have to be registered before the scene loads, because the scene and the graphs
    // refer to them by name. "low" holds A at height 2 and "high" holds A and B at 10. "hop" also
    // moves B by 6 along z in one second, "spin" turns A once, and "rise" takes the light from 0
    // to 4.
    Animator& Load(std::string_view graph) {
        TypeRegistry("Tests").Add<Ear, Announcer>();
        frameTime = 0.05f;
        LoadSceneText(fmt::format(R"({{"assets": {{
            "low":  {{"type": "AnimationClip", "length": 1, "tracks": {{"A#position": [[0, [0, 2, 0]]]}}}},
            "high": {{"type": "AnimationClip", "length": 1,
                      "tracks": {{"A#position": [[0, [0, 10, 0]]], "B#position": [[0, [0, 10, 0]]]}}}},
            "hop":  {{"type": "AnimationClip",
                      "tracks": {{"A#position": [[0, [0, 10, 0]]], "B#position": [[0, 0], [1, [0, 0, 6]]]}}}},
            "spin": {{"type": "AnimationClip", "tracks": {{"A#rotation": [[0, 0], [1, 360]]}}}},
            "rise": {{"type": "AnimationClip", "length": 1, "tracks": {{"B#Light.intensity": [[0, 0], [1, 4]]}}}}}},
            "objects": [{{"name": "Rig", "Ear": {{}}, "Animator": {{"applyRootMotion": true, "graph": {}}},
                         "children": [{{"name": "A"}}, {{"name": "B", "Light": {{}}}}]}}]}})",
                                  graph));
        return Find<Animator>("Rig");
    }

    static float HeightOf(std::string_view name) { return Find(name).GetTransform().LocalPosition().y; }
};

}  // namespace

TEST_F(Animation, BlendsAndMaskedLayersMixPoses) {
    Animator& animator = Load(R"({"parameters": {"mix": 0.25}, "layers": [
        {"states": {"Move": {"blendBy": "mix", "clips": [[0, "@low"], [1, "@high"]]}}},
        {"name": "Top", "weight": 0, "mask": ["B"], "states": {"Up": {"clip": "@high"}}}]})");
    RunFrames(1);
    // A quarter of the way from 2 to 10: 2 + 0.25 * 8 = 4.
    EXPECT_FLOAT_EQ(HeightOf("A"), 4);
    animator.SetFloat("mix", 0);
    animator.SetLayerWeight(animator.GetLayerIndex("Top"), 0.5f);
    RunFrames(1);
    // The frame before this one takes in the new settings, so the count covers steady playing.
    EXPECT_EQ(AllocationsIn([&] { RunFrames(3); }), 0u);
    EXPECT_FLOAT_EQ(HeightOf("A"), 2);
    // At weight 0.5 the layer lifts B half-way to 10. Its mask lists B alone, so A stays at the 2
    // of the base layer.
    EXPECT_FLOAT_EQ(HeightOf("B"), 5);
}

TEST_F(Animation, ATriggerFadesIntoAStateThatMovesTheRootAndReturns) {
    Animator& animator = Load(R"({"parameters": {"hop": "trigger"}, "rootMotion": "B", "layers": [{"states": {
        "Rest": {"clip": "@low", "transitions": [{"to": "Hop", "when": ["hop"], "duration": 0.4}]},
        "Hop": {"clip": "@hop", "loop": false, "behaviours": ["Announcer"],
                "transitions": [{"to": "Rest", "exitTime": 1}]}}}]})");
    animator.SetTrigger("hop");
    RunSeconds(0.2f);
    // After 0.2 of the 0.4 seconds the blend is half done: 2 + 0.5 * 8 = 6.
    EXPECT_NEAR(HeightOf("A"), 6, 0.01);
    EXPECT_TRUE(IsNear(animator.Velocity(), {0, 0, 3})) << "half of it, half-way through the blend";
    RunSeconds(2);
    EXPECT_TRUE(animator.CurrentState().IsName("Rest"));
    // The root takes B's motion by the weight of the state. While fading in, that averages one
    // half over 0.4 seconds, which costs 0.2 of the one-second clip and leaves 0.8 of the 6 units.
    EXPECT_NEAR(animator.GetTransform().Position().z, 6 * 0.8f, 0.2f);
    // The motion has been handed to the root, so B must not move a second time within it.
    EXPECT_EQ(Find("B").GetTransform().LocalPosition(), Vector3::Zero);
    EXPECT_EQ(heard, "enter exit ");
}

TEST_F(Animation, AClipDrivesAFieldAndSendsItsEventsInBothDirections) {
    Animator& animator = Load(R"({"parameters": {"rate": 1}, "layers": [{"states": {
        "Rise": {"clip": "@rise", "loop": false, "speedBy": "rate",
                 "events": [{"time": 0, "call": "Bottom"}, {"time": 1, "call": "Top"}]}}}]})");
    RunSeconds(3);
    animator.SetFloat("rate", -1);
    RunSeconds(0.25f);
    // The clip waits at its end, second 1, and does not count on to 3. A quarter of a second
    // backwards therefore gives 4 * 0.75 = 3 at once.
    EXPECT_NEAR(Find<Light>("B").intensity, 3, 1e-3);
    RunSeconds(2);
    // Top is not sent again when the clip turns round at its end, but Bottom is when it gets back
    // to 0.
    EXPECT_EQ(heard, "bottom top bottom ");
}

TEST_F(Animation, ALoopSendsItsEventEachPassAndAnAdditiveLayerTurnsItFurther) {
    Animator& animator = Load(R"({"parameters": {"look": 0}, "layers": [
        {"states": {"Spin": {"clip": "@spin", "events": [{"time": 0.5, "call": "Top"}]}}},
        {"additive": true, "states": {"Look": {"clip": "@spin", "timeBy": "look"}}}]})");
    animator.speed = 2;
    // 22 frames of 0.05 seconds at double speed make 2.2 passes: the event at 0.5 is met twice,
    // and the remaining 0.2 of a turn is 72 degrees.
    RunFrames(22);
    EXPECT_EQ(heard, "top top ");
    EXPECT_NEAR(Find("A").GetTransform().EulerAngles().y, 72, 0.1f);

    animator.SetFloat("look", 0.25f);
    // Holds the base layer at 72 degrees. The additive layer takes its time from the parameter, so
    // it still follows the change and adds a quarter turn.
    animator.StopPlayback();
    RunFrames(1);
    EXPECT_NEAR(Find("A").GetTransform().EulerAngles().y, 72 + 90, 0.1f);
}

TEST_F(Animation, RestartingAStateEveryFramePairsEachEntryWithAnExitAndAllocatesNothing) {
    Animator& animator = Load(R"({"parameters": {"go": "trigger"},
        "states": {"Rest": {"clip": "@low"}, "Up": {"clip": "@high", "behaviours": ["Announcer"]}},
        "anyState": [{"to": "Up", "when": "go", "duration": 1}]})");
    RunFrames(1);
    // Makes room beforehand, otherwise the growing string itself would be counted as an
    // allocation.
    heard.reserve(200);
    const auto mash = [&] {
        // Each trigger re-enters Up while its fade of one second is still under way, so entries
        // pile up before any fade can finish. Every one needs its own exit, and Play closes the
        // last.
        for (int i = 0; i < 6; ++i) animator.SetTrigger("go"), RunFrames(1);
    };
    EXPECT_EQ(AllocationsIn(mash), 0u);
    animator.Play("Rest");
    RunFrames(1);
    EXPECT_EQ(heard, "enter exit enter exit enter exit enter exit enter exit enter exit ");
    // Play switches at once, with no fade, so nothing of the height 10 remains.
    EXPECT_FLOAT_EQ(HeightOf("A"), 2);

    for (int i = 0; i < 4; ++i) animator.Play("Rest"), RunFrames(1);
    // Five frames have run since Rest was first played, one above and four here: 5 * 0.05 = 0.25
    // of a clip one second long.
    EXPECT_FLOAT_EQ(animator.CurrentState().normalizedTime, 0.25f) << "playing the current state does not rewind it";
}

TEST_F(Animation, FaultsAreReportedAndTheRestPlaysOn) {
    // The cases are a transition to a missing state, a condition on an undeclared parameter, an
    // unregistered behaviour, and keys whose times run backwards. Each must make the load fail
    // with an error that names the state.
    for (const auto& [state, problem] : {std::pair{R"({"transitions": [{"to": "Gone"}]})", "no state is called"},
                                         {R"({"transitions": [{"to": "S", "when": "x > 1"}]})", "no parameter"},
                                         {R"({"behaviours": ["Nobody"]})", "no StateBehaviour"},
                                         {R"({"clip": {"tracks": {"A#scale": [[1, 1], [0, 2]]}}})", "in order"}}) {
        EXPECT_ANY_THROW(Load(fmt::format(R"({{"states": {{"S": {}}}}})", state)));
        EXPECT_TRUE(TookError({"graph.states.S", problem}));
    }
    // A track whose target does not exist is reported but does not fail the load, and the other
    // track still moves A.
    Animator& animator =
        Load(R"({"states": {"S": {"clip": {"tracks": {"Gone#scale": [[0, 2]], "A#position": [[0, 3]]}}}}})");
    RunFrames(3);
    EXPECT_TRUE(TookError({"\"Gone\" to animate"}));
    EXPECT_FLOAT_EQ(HeightOf("A"), 3);
    // Unknown parameters and layer numbers must not throw. The parameter is logged and reads as 0,
    // so the 1 was not kept.
    animator.SetFloat("unknown", 1);
    animator.SetLayerWeight(-1, 1);
    EXPECT_EQ(animator.GetFloat("unknown"), 0);
    EXPECT_TRUE(Logged("a parameter that its graph lacks"));
}
