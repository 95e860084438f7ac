/*
 * Drives state machines written as scene text and checks the active state, the effects of their
 * actions and the errors of faulty scripts. A state runs its actions, and when they are done the
 * FINISHED event picks the next state; other events come from code or from other machines.
 */
#include "engine/assets/Scenes.h"
#include "engine/scripting/StateMachine.h"
#include "engine/types/TypeRegistry.h"
#include "harness/Allocations.h"
#include "support/Fixtures.h"

using namespace engine;

using Scripts = EngineTest;

TEST_F(Scripts, ActionsRunInTurnAndEventsReachOtherMachines) {
    LoadSceneText(R"([
        {"name": "Key", "active": false},
        {"name": "Door", "StateMachine": {"on": {"RESET": "Shut"}, "states": {
            "Shut": {"actions": [{"type": "Test", "all": ["Key#active"], "seconds": 0.5}], "on": {"FINISHED": "Opening"}},
            "Opening": {"inTurn": true, "on": {"FINISHED": "Open"}, "actions": [
                {"type": "Wait", "seconds": 1},
                {"type": "Tween", "member": "#Transform.localPosition", "to": [0, 8, 0], "seconds": 1}]},
            "Open": {"do": {"call": "Bell#StateMachine.SendEvent", "args": ["RING"]},
                     "actions": [{"type": "Activate", "off": ["Key"]}]}}}},
        {"name": "Bell", "StateMachine": {"states": {"Still": {"on": {"RING": "Rung"}}, "Rung": {}}}}])");
    StateMachine& door = Find<StateMachine>("Door");
    // The key is off, so these two seconds must not count towards the half second for which the
    // test has to hold. After 0.4 seconds with the key on, the door is therefore still shut.
    RunSeconds(2);
    Find("Key").SetActive(true);
    RunSeconds(0.4f);
    EXPECT_EQ(door.ActiveStateName(), "Shut");
    RunSeconds(1);
    // About 1.4 seconds after the key came on, the door has been opening for 0.9, and the wait of
    // 1 still holds back the tween.
    EXPECT_EQ(door.GetTransform().Position().y, 0);
    // This stretch covers the end of the wait and half of the tween, so the height is near 4 of 8.
    EXPECT_EQ(AllocationsIn([&] { RunSeconds(0.6f); }), 0u);
    EXPECT_NEAR(door.GetTransform().Position().y, 4, 1);
    RunSeconds(0.7f);
    EXPECT_EQ(door.GetTransform().Position().y, 8);
    EXPECT_EQ(Find<StateMachine>("Bell").ActiveStateName(), "Rung");
    EXPECT_FALSE(Find("Key").IsActive());

    // The machine's own "on" table answers in whatever state it is, and the change is made before
    // Broadcast returns.
    StateMachine::Broadcast("RESET");
    EXPECT_EQ(door.ActiveStateName(), "Shut");
    door.SetEnabled(false);
    // A disabled machine has no active state, and an event does not give it one.
    door.SendEvent("FINISHED");
    EXPECT_EQ(door.ActiveStateName(), "");
}

TEST_F(Scripts, FaultyScriptsAreErrorsNotHangs) {
    EXPECT_FALSE(Scenes::LoadText(R"({"objects": [{"StateMachine": {"states": {"A": {"on": {"GO": "B"}}}}}]})", "x"));
    EXPECT_TRUE(TookError({"objects[0].StateMachine", "no state \"B\""}));

    LoadSceneText(R"([
        {"name": "Loop", "StateMachine": {"states": {"A": {"actions": ["Call"], "on": {"FINISHED": "A"}}}}},
        {"name": "Quitter", "StateMachine": {"states": {"A": {"actions": [{"type": "Activate", "off": ["."]}, "Wait"]}}}}])");
    RunFrames(1);
    EXPECT_TRUE(TookError({"Loop never settles"}));
    EXPECT_FALSE(Find("Quitter").IsActive());
}

namespace {

// Its level can be set but not read, so a tween fails when it asks for the value to start from.
struct StuckDial : Component {
    static void Describe(TypeBuilder<StuckDial>& type) {
        type.Property("level", &StuckDial::Level, &StuckDial::SetLevel);
    }

    float Level() const { throw Error("the dial is stuck"); }
    void SetLevel(float) {}
};

}  // namespace

TEST_F(Scripts, ATweenThatCannotReadItsStartSaysSoAndEnds) {
    // The type must be known before the scene text names it.
    TypeRegistry("Tests").Add<StuckDial>();
    LoadSceneText(R"([{"name": "Box", "StuckDial": {}, "StateMachine": {"states": {"Turning":
        {"actions": [{"type": "Tween", "member": "#StuckDial.level", "to": 1}], "on": {"FINISHED": "Done"}}, "Done": {}}}}])");
    RunFrames(3);
    EXPECT_TRUE(TookError({"the dial is stuck"}));
    // A failed tween counts as finished, so the machine moves on instead of waiting in "Turning".
    EXPECT_EQ(Find<StateMachine>("Box").ActiveStateName(), "Done");
}
