/*
 * Drives small puzzles, gates and chimes through simulated frames and checks what a player would
 * see or hear: Solved children switched on, materials, sounds and positions. The SmallPuzzles
 * tests share one workbench scene and sing by holding the left trigger, while those built on
 * GameTest write their scene inline as text. A test changes an input, runs frames or seconds so
 * that components can react, then reads the result. Durations matter, since many expected values
 * follow from how long a song or a wait has lasted.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scripting/ScriptGlobals.h"
#include "engine/scripting/StateMachine.h"
#include "game/flow/PauseMenu.h"
#include "game/player/floatgrid/FloatGridManager.h"
#include "game/puzzles/Countdown.h"
#include "game/puzzles/LinkTrail.h"
#include "game/puzzles/ProgressLights.h"
#include "game/puzzles/ScriptBridges.h"
#include "game/puzzles/SingingPuzzles.h"
#include "game/puzzles/SongEffects.h"
#include "game/puzzles/SpinningPuzzles.h"
#include "support/Playground.h"

using namespace engine;

namespace {

// Fixture over the workbench scene. Its helpers look objects up by name on each call, so the names
// used in the tests must match that scene.
class SmallPuzzles : public Playground {
protected:
    void SetUp() override {
        LoadSceneFile("workbench/puzzles");
        // Gives the loaded components a few frames to start before a test reads or changes them.
        RunSeconds(0.2f);
    }

    static Transform& Place(std::string_view name) { return Find(name).GetTransform(); }
    // A puzzle reports through the active flag of its child "Solved". The lookup is dereferenced,
    // so the name must belong to an object that has such a child.
    static bool Solved(std::string_view name) { return Place(name).Find("Solved")->Owner().IsActive(); }
    /// The one that the workbench's effects share.
    static bool& Flag() { return Find<JazzEmitter>("Tune").playing->Value; }

    // Puts her 12 units behind the object on the world's axis, whichever way the object itself
    // faces. The singing tests rely on this being close enough to be heard.
    void StandBefore(std::string_view name) { PlaceAt(Place(name).Position() + Vector3::Back * 12); }

    // Releases the trigger without running a frame, so the puzzles notice the silence only once a
    // later call runs time. Two calls with no frame between them therefore act as one unbroken
    // song.
    void Sing(float seconds) {
        pad.SetLeftTrigger(1);
        RunSeconds(seconds);
        pad.SetLeftTrigger(0);
    }
};

// Covers both outcomes: a song cut short lets the speed run down to nothing, while one that
// reaches full speed leaves the spinner turning by itself.
TEST_F(SmallPuzzles, ASpinnerRunsDownUnlessSheSingsItToFullSpeed) {
    const auto& spinner = Find<SpinningObject>("Spinner");
    Sing(1);
    EXPECT_EQ(spinner.speed, 0) << "she is too far away";

    StandBefore("Spinner");
    // Pausing and swarming must both count as not singing, although the trigger is held. Both
    // flags are static, so they are cleared in each pass, and EXPECT rather than ASSERT lets the
    // loop reach that reset after a failure.
    for (bool* interruption : {&PauseMenu::Paused, &PlayerController::isSwarm}) {
        Sing(1);
        // One second of song gives 2 * 0.75 = 1.5, which the next 1.2 seconds must bring back to
        // about zero.
        EXPECT_NEAR(spinner.speed, 2 * 0.75f, 0.1f);
        *interruption = true;
        Sing(1.2f);
        EXPECT_NEAR(spinner.speed, 0, 0.04f);
        *interruption = false;
    }
    EXPECT_FALSE(Solved("Spinner"));

    Sing(2.2f);
    // Three silent seconds would have stopped an unsolved spinner, so the turn measured over the
    // next two frames shows that it keeps its speed once solved.
    RunSeconds(3);
    const Quaternion before = Place("Upper").Rotation();
    RunFrames(2);
    EXPECT_TRUE(Solved("Spinner"));
    EXPECT_GT(Angle(before, Place("Upper").Rotation()), 10);
}

TEST_F(SmallPuzzles, StatuesGlowAndPlayAsTheySpinAndReportTogether) {
    const auto& statue = Find<ToySpinningStatue>("A");
    // Reads the statue's own material. The check on B below relies on this to show that singing to
    // A does not light its neighbour through a shared material.
    const auto glow = [&] { return statue._material->GetColor("_EmissionColor").r; };
    StandBefore("A");
    Sing(2);
    EXPECT_GT(glow(), 0.3f);
    // Two seconds of song give 3 * 0.75 * 2 = 4.5, so the sound parameter follows the speed built
    // up so far.
    EXPECT_NEAR(statue.soundEventEmitter->Parameter("TopArm"), 3 * 0.75f * 2, 0.2f);
    EXPECT_EQ(Find<ToySpinningStatue>("B")._material->GetColor("_EmissionColor").r, 0);
    RunSeconds(4);
    EXPECT_LT(glow(), 0.02f);
    EXPECT_EQ(statue.soundEventEmitter->Parameter("BottomArm"), 0);

    // The group is checked before each statue is sung to, so it must stay unsolved through the
    // first two and turn solved with the third. Starting with C shows that they need not be done
    // in the order of their names.
    for (const char* name : {"C", "A", "B"}) {
        EXPECT_FALSE(Solved("Statues"));
        StandBefore(name);
        Sing(3);
        EXPECT_TRUE(Solved(name));
    }
    EXPECT_TRUE(Solved("Statues"));
}

TEST_F(SmallPuzzles, TheTrumpetDriftsToAStopAndFinishesByItself) {
    const auto& trumpet = Find<FixTrumpetPart>("Trumpet");
    const auto shine = [&] { return trumpet.shineMaterials[0]->GetColor("_GlowColor"); };
    EXPECT_EQ(shine(), trumpet.shineColor);
    EXPECT_EQ(Place("Causeway").Position().y, -25);

    StandBefore("Trumpet");
    Sing(1);
    RunSeconds(3);
    // One second of song counts 1, and the drift after it adds 0.8 / 2 = 0.4, as a rate falling
    // evenly from 1 to 0 over 0.8 seconds would. The sum is 1.4.
    EXPECT_NEAR(trumpet.assemblyTimer, 1 + 0.8f / 2, 0.07f);
    EXPECT_EQ(shine(), Color::Black);
    EXPECT_TRUE(FloatGridManager::GetAreaState("Cannon Broken"));

    // The trigger is held by hand here because the moment of solving is not fixed; RunUntil stops
    // at it, within 3 seconds at most.
    pad.SetLeftTrigger(1);
    ASSERT_TRUE(RunUntil([] { return Solved("Trumpet"); }, 3));
    pad.SetLeftTrigger(0);
    // The causeway has this second to rise from -25 to 0 with nobody singing, and the count of one
    // below shows that the finishing sound does not repeat.
    RunSeconds(1);
    EXPECT_FALSE(FloatGridManager::GetAreaState("Cannon Broken"));
    EXPECT_EQ(Place("Causeway").Position().y, 0);
    EXPECT_EQ(Audio::StartedCount("puzzles/trumpet_finished"), 1);
}

TEST_F(SmallPuzzles, TheSunHoldsHerOnlyWhileItRises) {
    const auto height = [] { return Place("SUN IS READY").Position().y; };
    const float low = height();
    StandBefore("Sun");
    Sing(2);
    EXPECT_FALSE(Player().enableMovement);
    EXPECT_GT(height(), low + 5);
    // With the song over, the sun sinks back to where it began and she gets her movement back, so
    // an unfinished try leaves nothing behind.
    RunSeconds(2.5f);
    EXPECT_TRUE(Player().enableMovement);
    EXPECT_NEAR(height(), low, 0.01f);

    // The trigger stays down from here through the solving below. She is freed by leaving the
    // volume and not by falling silent.
    pad.SetLeftTrigger(1);
    RunSeconds(0.2f);
    PlaceAt({});
    EXPECT_TRUE(Player().enableMovement) << "she has left its volume";

    StandBefore("Sun");
    ASSERT_TRUE(RunUntil([] { return Solved("Sun"); }, 5));
    // Singing again at a solved sun must not hold her. This call also lets go of the trigger that
    // has been down since before she left.
    Sing(0.5f);
    EXPECT_TRUE(Player().enableMovement);
    RunSeconds(1);
    // Another second without song shows that a solved sun stays up, where an unsolved one would be
    // sinking.
    EXPECT_GT(height(), low + 18);
}

TEST_F(SmallPuzzles, APlainSongFansABrazierToo) {
    StandBefore("Brazier");
    // No frame runs between this song and the next, so the brazier sees four seconds without a
    // gap: two are too few, four are enough.
    Sing(2);
    EXPECT_FALSE(Solved("Brazier"));
    Sing(2);
    EXPECT_TRUE(Solved("Brazier"));
}

TEST_F(SmallPuzzles, ASliderDrivesColourSpeedAndGlobals) {
    auto& slider = Find<ChangeColourWithPosition>("Slider");
    // The readings below fit a slider at 0.6 of its way: the speed is 0.6 * 3 = 1.8 and the global
    // is 10 + 0.6 * 10 = 16.
    slider.slider->SetLocalPosition({4, 4, 0});
    RunFrames(3);
    EXPECT_EQ(slider.objectsToChangeColour[0]->GetComponent<Renderer>()->MaterialOf(0).MainColor().ToHex(), "C070C0FF");
    EXPECT_NEAR(slider.animatorsToRampUp[0]->GetFloat("RotationSpeed"), 0.6f * 3, 0.01f);
    EXPECT_NEAR(*ScriptGlobals::FindFloat("SliderPower"), 16, 0.01f);

    // Sending zero gives the low end of the global's range, which is 10, and not the number 0,
    // even though the slider has not moved.
    slider.sendZero = true;
    RunFrames(1);
    EXPECT_EQ(*ScriptGlobals::FindFloat("SliderPower"), 10);
}

TEST_F(SmallPuzzles, BridgesPassFlagsOn) {
    EXPECT_FALSE(Find("Prize").IsActive());
    EXPECT_FALSE(Find("Dynamo").IsActive());
    Find<GetArrayValuesFSM>("Keys").AddArrayElement();
    // Set to false first, so that finding it true afterwards proves that a bridge wrote it.
    FloatGridManager::ChangeAreaState("kept", false);
    Flag() = true;
    RunFrames(1);
    EXPECT_TRUE(Find("Prize").IsActive());
    EXPECT_EQ(*ScriptGlobals::FindBoolArray("BooleanArray"), std::vector{true});
    EXPECT_TRUE(FloatGridManager::GetAreaState("kept"));
    EXPECT_TRUE(Find("Dynamo").IsActive());

    // The flag is still true here. A bridge that passed it on in each frame would switch the
    // Dynamo on again.
    Find("Dynamo").SetActive(false);
    RunFrames(1);
    EXPECT_FALSE(Find("Dynamo").IsActive()) << "it reports once";
}

TEST_F(SmallPuzzles, SharedValuesDriveTheBreathAndTheTune) {
    const auto& breath = Find<ParticleSystem>("Breath");
    const auto& tune = Find<SoundEmitter>("Tune");
    // References into the shared values, so assigning to them is seen by the components in the
    // next frame without another lookup.
    float& across = Find<BlowAreaParticles>("Breath").horizontalSingingInput->Value;
    float& along = Find<JazzEmitter>("Tune").positionAlongLine->Value;

    // The position is already good enough, yet nothing is emitted until the flag is set as well:
    // both conditions are needed.
    across = along = 0.5f;
    RunFrames(1);
    EXPECT_EQ(breath.emissionRate, 0);
    Flag() = true;
    RunFrames(1);
    EXPECT_EQ(breath.emissionRate, 15);
    EXPECT_TRUE(IsNear(Place("Breath").Forward(), Vector3::Left));
    EXPECT_EQ(tune.Parameter("JazzTrigger"), 1);

    // The flag stays on. Going from 0.5 to 0.49 across is enough to stop the breath, and 0.98
    // along silences the trigger while the emitter still moves to its place on the line.
    across = 0.49f, along = 0.98f;
    RunFrames(1);
    EXPECT_EQ(breath.emissionRate, 0);
    EXPECT_EQ(tune.Parameter("JazzTrigger"), 0);
    EXPECT_TRUE(IsNear(Place("Tune").Position(), {100, 0, 25}));
}

TEST_F(SmallPuzzles, RubbleShakesForAMomentAndStaysPut) {
    const Vector3 home = Place("Rubble").Position();
    // The second pass shows that the rubble can shake again. The flag stays true through the whole
    // shake, so the return home comes from time running out, and lowering it for a frame readies
    // the next shake.
    for (int shake = 0; shake < 2; ++shake) {
        Flag() = true;
        RunFrames(1);
        EXPECT_NE(Place("Rubble").Position(), home);
        RunSeconds(0.6f);
        EXPECT_EQ(Place("Rubble").Position(), home);
        Flag() = false;
        RunFrames(1);
    }
}

TEST_F(SmallPuzzles, HandlesMoveThingsWithinTheirBoxesAndAreHeldByThem) {
    // Lever 1 gives height 10, but -9 gives -20 and not -90, so the platform stops at the end of
    // its range.
    for (const auto& [lever, height] : {std::pair{1.0f, 10.0f}, {-9.0f, -20.0f}}) {
        Place("Lever").SetLocalPosition({lever, 1, 1});
        RunFrames(1);
        EXPECT_TRUE(IsNear(Place("Platform").LocalPosition(), {10, height, 0}));
    }

    EXPECT_TRUE(IsNear(Place("Grip").LocalPosition(), {})) << "it starts where the block is";
    // Matches the frame to the fixed step, so that each small nudge of the grip is followed by one
    // step of physics.
    frameTime = Time::FixedDelta;
    // A hundred nudges of 0.05 would carry a free grip to 5. It must end near 1 instead, held back
    // by the block, which has come to about 10.
    for (int step = 0; step < 100; ++step) {
        Place("Grip").SetLocalPosition(Place("Grip").LocalPosition() + Vector3::Right * 0.05f);
        RunFrames(1);
    }
    EXPECT_NEAR(Place("Block").LocalPosition().x, 10, 0.6f);
    EXPECT_NEAR(Place("Grip").LocalPosition().x, 1, 0.1f);
}

// A gate that waits for three things shows three lights, each lit while its own holds, and a chime as one comes on.
// One that waits for a single thing has nothing to count.
using Gates = GameTest;

TEST_F(Gates, AGateShowsWhichOfWhatItWaitsForHold) {
    LoadSceneText(R"([
        { "name": "Switches", "children": [{ "name": "A", "active": false }, { "name": "B", "active": false },
                                           { "name": "C", "active": false }] },
        { "prefab": "gate", "name": "Triple", "with": { "when": ["A#active", "B#active", "C#active"] } },
        { "prefab": "gate", "name": "Single", "position": [100, 0, 0], "with": { "when": ["A#active"] } }])");
    RunFrames(1);
    const ProgressLights& triple = Find<ProgressLights>("Triple/Veil/Progress");
    // Writes a gate's row as text, one sign per active light: + for lit, - for dark and ? for
    // neither. Inactive lights are left out, so a gate with nothing to count gives an empty
    // string.
    const auto shown = [](std::string_view gate) {
        std::string lights;
        for (const Transform* light : Find(gate).GetTransform().Find("Veil/Progress")->Children()) {
            if (!light->Owner().IsActive()) continue;
            lights += light->Find("Lit")->Owner().IsActive()    ? '+'
                      : light->Find("Dark")->Owner().IsActive() ? '-'
                                                                : '?';
        }
        return lights;
    };
    EXPECT_EQ(shown("Triple"), "---");
    EXPECT_EQ(shown("Single"), "");

    // B comes on first yet lights the middle place: a light belongs to a position in the gate's
    // list and not to the order of events.
    for (const auto& [name, lights] : {std::pair{"B", "-+-"}, {"A", "++-"}}) {
        Find(name).SetActive(true);
        RunFrames(1);
        EXPECT_EQ(shown("Triple"), lights);
    }
    EXPECT_EQ(triple.Held(), 2);
    EXPECT_EQ(Audio::StartedCount("world/tally"), 2) << "the single gate counts nothing";
    EXPECT_EQ(Find<StateMachine>("Triple").ActiveStateName(), "Shut");
    Find("B").SetActive(false);
    RunFrames(1);
    EXPECT_EQ(shown("Triple"), "+--");
}

// A chime that falls silent after a while ticks ever faster until it does, and a clock round its crystal, on the posts
// of a gate that it holds open and on the face of a stone that it raises wanes with the time left. One that rings on
// shows no clock.
TEST_F(Gates, WhatAChimeHoldsForAWhileShowsHowLongIsLeft) {
    LoadSceneText(R"([
        { "prefab": "chime", "name": "Brief", "with": { "lasts": 4 } },
        { "prefab": "chime", "name": "Lasting", "position": [-60, 0, 0] },
        { "prefab": "gate", "position": [0, 0, 100], "with": { "when": ["Brief/Solved#active", "Lasting/Solved#active"] } },
        { "prefab": "rising_stone", "position": [60, 0, 0], "with": { "when": ["Brief/Solved#active"] } }])");
    RunFrames(1);
    // Collects the rings whose renderer is enabled, since a TimeLeft component exists even while
    // its clock is hidden. The raw pointers are meant for use at once, before more frames run.
    const auto clocks = [] {
        std::vector<const Renderer*> shown;
        for (const Ref<TimeLeft>& clock : SceneObject::FindComponents<TimeLeft>()) {
            const Ref<Renderer> ring = clock->GetComponent<Renderer>();
            if (ring->IsEnabled()) shown.push_back(ring.Get());
        }
        return shown;
    };
    // The gate waits for both chimes, so this one must hold before Brief alone can decide how long
    // it stays open. It rings on, so no clock may appear for it.
    Find("Lasting/Solved").SetActive(true);
    RunSeconds(1);
    EXPECT_TRUE(clocks().empty());

    Find("Brief/Solved").SetActive(true);
    const auto ticks = [] { return Audio::StartedCount("world/tick"); };
    RunSeconds(1);
    const int early = ticks();
    ASSERT_EQ(clocks().size(), 4u) << "at the chime, on both posts and on the stone";
    // One of the four seconds has gone, which leaves 3 / 4 = 0.75 of the ring.
    for (const Renderer* ring : clocks()) EXPECT_NEAR(ring->MaterialOf(0).GetFloat("_Arc"), 0.75f, 0.03f);
    RunSeconds(2);
    const int middle = ticks() - early;
    // Brings the total to 1 + 2 + 0.95 = 3.95 seconds, just short of the end, so the ticks left
    // after taking away early and middle belong to the last stretch. The 0.1 below then crosses
    // the four seconds.
    RunSeconds(0.95f);
    EXPECT_LE(early, 1);
    EXPECT_GT(ticks() - early - middle, 2 * early) << "its last second ticks faster than its first";
    RunSeconds(0.1f);
    EXPECT_TRUE(clocks().empty());
}

// A step done far from what it opens, or out of view, sends a mote of light there from where it was done, and what it
// opens answers in its colour as the mote arrives: a passed hoop lights its own light on the gate that counts it, and a
// puzzle far away the gems of a gate that waits for it alone, dark until then. Done near it, in view, the light comes
// on at once.
using Links = GameTest;

TEST_F(Links, AStepDoneFarFromWhatItOpensSendsAMoteThereAndItAnswersAsTheMoteArrives) {
    LoadSceneText(R"([{ "prefab": "base_flow" }, { "prefab": "player" }, { "prefab": "camera" },
        { "layer": "Ground", "position": [0, -1, 0], "BoxCollider": { "size": [600, 2, 600] } },
        { "prefab": "hoop", "name": "West", "position": [-30, 20, 60] }, { "prefab": "hoop", "name": "East", "position": [30, 20, 60] },
        { "prefab": "gate", "name": "Hoops Gate", "position": [0, 0, 200], "with": { "when": ["West/Solved#active", "East/Solved#active"] } },
        { "name": "Far", "position": [150, 0, 0], "children": [{ "prefab": "solved_glow", "Light": { "color": "#FF9AD5" } }] },
        { "prefab": "gate", "name": "Far Gate", "position": [-150, 0, 250], "with": { "when": ["Far/Solved#active"] } },
        { "name": "Near", "position": [0, 0, 20], "children": [{ "prefab": "solved_glow" }] },
        { "prefab": "gate", "name": "Near Gate", "position": [0, 0, 40], "with": { "when": ["Near/Solved#active"] } }])");
    RunFrames(2);
    const auto lit = [](const std::string& light) { return Find(light + "/Lit").IsActive(); };
    const auto row = [](int i) { return "Hoops Gate/Veil/Progress/" + std::to_string(i); };
    // Names the lights by their index so that the paths built by row can reach them. This must
    // come before the steps look them up.
    for (int i = 0; i < 2; ++i)
        Find("Hoops Gate/Veil/Progress").GetTransform().Child(i).Owner().SetName(std::to_string(i));
    const struct {
        std::string done, waiting, light;
        // hoop tells that passing through does the step, and far that a mote is expected.
        bool hoop, far;
    } steps[] = {{"East/Solved", "Hoops Gate", row(1), true, true},
                 {"West/Solved", "Hoops Gate", row(0), true, true},
                 {"Far/Solved", "Far Gate", "Far Gate/Gems", false, true},
                 {"Near/Solved", "Near Gate", "Near Gate/Gems", false, false}};
    for (const auto& step : steps) {
        EXPECT_FALSE(lit(step.light)) << step.light << " is dark while it waits";
        const Vector3 at = Find(step.done).GetTransform().Position();
        if (step.hoop) {
            // Put just below the hoop, she sets it off within the next two frames; the test does
            // not switch Solved on itself.
            Find("PLAYER").GetTransform().SetPosition(at + Vector3::Down * 5);
        } else {
            // From where a player stands to do it, with the camera behind her.
            Find("PLAYER").GetTransform().SetPosition(at + Vector3::Back * 20);
            // Gives the camera time to settle behind her, because whether a mote is sent depends
            // on what is in view when the step is done.
            RunSeconds(1);
            Find(step.done).SetActive(true);
        }
        RunFrames(2);
        ASSERT_TRUE(Find(step.done).IsActive()) << step.done;
        const ProgressLights& lights = *Find(step.waiting).GetComponentInChildren<ProgressLights>();
        EXPECT_EQ(lights.MotesOnTheirWay(), step.far ? 1 : 0) << step.done;
        if (!step.far) {
            EXPECT_TRUE(lit(step.light)) << step.done << ", near and in view, lights it at once";
            continue;
        }
        EXPECT_FALSE(lit(step.light)) << step.done;
        const Transform& mote = SceneObject::FindComponent<LinkTrail>()->GetTransform();
        const Vector3 from = Find(step.done).GetTransform().Position(), to = Find(step.light).GetTransform().Position();
        RunFrames(10);
        EXPECT_LT(Distance(mote.Position(), to), Distance(from, to)) << step.done << ": it is on its way";
        EXPECT_TRUE(RunUntil([&] { return lit(step.light); }, 3)) << step.done;
        // The light's position is read again, since a row can change its spacing with the view
        // while the mote flies. The mote must still exist at this moment.
        EXPECT_LT(Distance(mote.Position(), Find(step.light).GetTransform().Position()), 1) << step.done;
        EXPECT_EQ(lights.MotesOnTheirWay(), 0);
        const Color colour = Find(step.done).GetComponent<Light>()->color;
        const Color shown = Find(step.light + "/Lit").GetComponentInChildren<Renderer>()->SharedMaterial()->MainColor();
        // Comparing blue to red ignores brightness: a colour scaled up or down keeps its ratio.
        // For #FF9AD5 as written that is 213 / 255, about 0.84. The red part must not be zero.
        EXPECT_NEAR(shown.b / shown.r, colour.b / colour.r, 0.01f)
            << step.light << " answers in the colour of " << step.done;
        // Lets the arrived mote fade before the next step, which takes whichever LinkTrail it
        // finds to be its own.
        RunSeconds(3);
    }
    EXPECT_EQ(Audio::StartedCount("puzzles/hoop"), 2);
    EXPECT_EQ(Audio::StartedCount("world/tally"), 2) << "as each light of the row comes on";
    EXPECT_TRUE(lit("Hoops Gate/Gems")) << "once all of it hold";
}

// Read from across a level, a gate's row of lights keeps its size on the screen, growing by at most 1.6, and never
// outgrows its veil.
TEST_F(Gates, ItsLightsKeepTheirSizeOnTheScreenFromAfar) {
    LoadSceneText(R"([
        { "name": "Eye", "tag": "MainCamera", "Camera": {} },
        { "name": "A", "active": false },
        { "prefab": "gate", "copies": [{ "name": "110", "position": [0, -22, 109.5] }, { "name": "165", "position": [0, -22, 165] },
                                       { "name": "400", "position": [0, -22, 400] }], "with": { "when": ["A#active", "A#active"] } },
        { "prefab": "gate", "name": "Four", "position": [-40, -22, 400],
          "with": { "when": ["A#active", "A#active", "A#active", "A#active"] } }])");
    RunFrames(2);
    const Camera& eye = Find<Camera>("Eye");
    // Measures from the first light to the last, either in the world or on the screen. The row
    // needs at least one child.
    const auto span = [&](std::string_view gate, bool onScreen) {
        const Transform& row = *Find(gate).GetTransform().Find("Veil/Progress");
        const Vector3 first = row.Child(0).Position(), last = row.Child(row.ChildCount() - 1).Position();
        return onScreen ? Distance(eye.WorldToScreenPoint(first), eye.WorldToScreenPoint(last)) : Distance(first, last);
    };
    // At 165 the row is about 1.5 times as far as at 110, below the limit of 1.6, so it can grow
    // enough to look the same.
    EXPECT_NEAR(span("165", true), span("110", true), span("110", true) * 0.03f);
    // At 400 it would need to grow about 3.6 times, so the limit applies, and the world is
    // measured because the row now looks smaller on the screen.
    EXPECT_NEAR(span("400", false), span("110", false) * 1.6f, 0.01f);
    const Bounds veil = Find("Four").GetTransform().Find("Veil/Light")->Owner().GetComponent<Renderer>()->WorldBounds();
    for (const Transform* light : Find("Four").GetTransform().Find("Veil/Progress")->Children()) {
        const Bounds bead = light->Find("Dark")->Child(1).Owner().GetComponent<Renderer>()->WorldBounds();
        // Four lights at full growth make the widest row here. Comparing x alone is enough because
        // the gates are not turned.
        EXPECT_TRUE(bead.min.x > veil.min.x && bead.max.x < veil.max.x) << "the row of four stays on its veil";
    }
}

}  // namespace
