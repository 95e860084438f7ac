/*
 * Pins down how scene objects live: the order of callbacks, activation, destruction, routines,
 * transforms, copying and scene loads. A probe component writes a line to a shared log from its
 * callbacks, and routines write to the same log, so one comparison shows how they interleave.
 * Tests act, run a number of frames, then take the log, which leaves it empty for the next step.
 * Routines that only count go on a component without callbacks, so they add nothing to the log.
 */
#include <gmock/gmock.h>

#include "engine/platform/Application.h"
#include "harness/Allocations.h"
#include "support/Fixtures.h"

using namespace engine;
using testing::ElementsAre;

namespace {

// Lines stay here until taken, so a comparison of the whole log also sees whatever was left before
// it.
std::vector<std::string> calls;

std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

struct Probe : Component {
    Ref<Transform> friendOf;
    std::vector<bool> flags;
    bool throws = false;

    // Registration lets SendMessage find Note by name, and the two fields are those the copy test
    // expects to be carried over.
    static void Describe(TypeBuilder<Probe>& type) {
        type.Field("friendOf", &Probe::friendOf);
        type.Field("flags", &Probe::flags);
        type.Method("Note", &Probe::Note);
    }

    void Note(std::string_view what) const { calls.push_back(Name() + " " + std::string(what)); }

    void OnCreate() { Note("create"); }
    void OnEnable() { Note("enable"); }
    void OnStart() { Note("start"); }
    void OnFixedStep() { Note("fixed"); }
    void OnFrame() {
        // With friendOf unset this throws before the note, so a throwing probe logs no "frame"
        // line.
        if (throws) friendOf->Position();
        Note("frame");
    }
    void OnLateFrame() { Note("late"); }
    void OnApplicationPause(bool paused) { Note(paused ? "pause" : "resume"); }
    void OnApplicationQuit() { Note("quit"); }
    void OnDisable() { Note("disable"); }
    void OnDestroy() { Note("destroy"); }
};

struct Idle : Component {};

// The first increment happens inside StartRoutine, the others once a frame. The counter is held by
// reference and must outlive the routine.
Routine Count(int& count) {
    for (;;) {
        ++count;
        co_await NextFrame();
    }
}

// The text is taken by value because the routine goes on after the caller's argument is gone.
Routine NoteAfter(float seconds, std::string what) {
    co_await Seconds{seconds};
    calls.push_back(what);
}

Routine Fail() {
    // Waiting first makes the error arise when a frame resumes the routine, not inside
    // StartRoutine.
    co_await NextFrame();
    throw Error("deep trouble");
}

Routine RunBoth(Routine first, Routine second) {
    co_await first;
    co_await second;
    calls.push_back("both");
}

using Scene = EngineTest;

}  // namespace

TEST_F(Scene, CallbacksComeInTheOrderOfTheFrame) {
    // With frames as long as the fixed step, one frame holds exactly one "fixed" call for each
    // probe.
    frameTime = Time::FixedDelta;
    Probe& a = SceneObject::Create("a").AddComponent<Probe>();
    SceneObject::Create("b").AddComponent<Probe>();
    a.StartRoutine(NoteAfter(0, "routine"));
    EXPECT_THAT(TakeCalls(), ElementsAre("a create", "a enable", "b create", "b enable"));

    // Destruction waits for the end of the frame, so "a" still starts and gets its whole frame.
    // The routine's wait of zero seconds also lasts until that frame, and it resumes between the
    // frame and late callbacks.
    Destroy(a.Owner());
    RunFrames(1);
    EXPECT_THAT(TakeCalls(), ElementsAre("a start", "b start", "a fixed", "b fixed", "a frame", "b frame", "routine",
                                         "a late", "b late", "a disable", "a destroy"));

    Application::SetPaused(true);
    Quit();
    EXPECT_THAT(TakeCalls(), ElementsAre("b pause", "b quit", "b disable", "b destroy"));
}

TEST_F(Scene, AnInactiveParentHoldsBackItsChildren) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.SetActive(false);
    Probe& probe = SceneObject::Create("child", parent.GetTransform()).AddComponent<Probe>();
    RunFrames(2);
    // Even OnCreate is held back while a parent is inactive. Find skips such an object, and
    // FindComponent sees it because of the argument true.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(SceneObject::Find("child"));
    EXPECT_TRUE(SceneObject::FindComponent<Probe>(true));

    // Disabled before the parent wakes, the probe gets its create call but no enable call until it
    // is switched on itself. No frame runs from here on, so neither "start" nor "frame" may
    // appear.
    probe.SetEnabled(false);
    parent.SetActive(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("child create"));
    probe.SetEnabled(true);
    EXPECT_TRUE(SceneObject::Find("parent/child")->SendMessage("Note", Value::Of("hello")));
    parent.SetActive(false);
    EXPECT_THAT(TakeCalls(), ElementsAre("child enable", "child hello", "child disable"));
}

TEST_F(Scene, AReferenceGoesEmptyAtTheEndOfTheFrameAndStaysSo) {
    const Ref object(SceneObject::Create("doomed"));
    const Ref child(SceneObject::Create("child", object->GetTransform()).AddComponent<Idle>());
    Destroy(object);
    EXPECT_TRUE(child);

    RunFrames(1);
    // New objects may take the freed places. A reference that remembered only the place would come
    // alive again and point at a stranger.
    for (int i = 0; i < 10; ++i) SceneObject::Create("takes the slot");
    EXPECT_FALSE(object);
    EXPECT_EQ(child, nullptr);
    EXPECT_THROW(child->Name(), MissingObjectError);
}

TEST_F(Scene, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject::Create("bad", parent.GetTransform()).AddComponent<Probe>().throws = true;
    SceneObject::Create("good").AddComponent<Probe>();
    RunFrames(1);
    // The message has to name the component, the path of its object and the type that the empty
    // reference should have held.
    EXPECT_TRUE(TookError({"Probe on parent/bad", "Transform"}));
    // The bad probe keeps getting later callbacks in the same frame, and its neighbour misses
    // nothing.
    EXPECT_THAT(calls, testing::IsSupersetOf({"good frame", "bad late"}));
}

TEST_F(Scene, ARoutineEndsWithItsOwnerButOutlivesDisabling) {
    // Starting counts 1 and two frames make 3. Disabling lets three more frames count to 6, while
    // stopping or deactivating ends at 3. Destroy acts only at the end of the next frame, so that
    // frame still counts and gives 4.
    const std::pair<std::function<void(Idle&, RoutineHandle)>, int> cases[] = {
        {[](Idle& owner, RoutineHandle) { owner.SetEnabled(false); }, 6},
        {[](Idle& owner, RoutineHandle handle) { owner.StopRoutine(handle); }, 3},
        {[](Idle& owner, RoutineHandle) { owner.Owner().SetActive(false); }, 3},
        {[](Idle& owner, RoutineHandle) { Destroy(owner); }, 4},
    };
    for (const auto& [interfere, expected] : cases) {
        int count = 0;
        const Ref owner(SceneObject::Create("owner").AddComponent<Idle>());
        const RoutineHandle handle = owner->StartRoutine(Count(count));
        RunFrames(2);
        interfere(*owner, handle);
        RunFrames(3);
        EXPECT_EQ(count, expected);
        EXPECT_EQ(handle.IsRunning(), expected == 6);
        // The disabled owner's routine is still running and refers to this round's counter, so it
        // has to end before the counter goes out of scope.
        DestroyImmediately(owner);
    }
}

TEST_F(Scene, WaitsNestAndFollowGameTime) {
    Idle& owner = SceneObject::Create("owner").AddComponent<Idle>();
    // The second wait begins only when the first has ended, although both routines are created
    // here. At double speed 29 frames of a thirtieth are about 1.93 game seconds, past 1.5 but
    // short of the 2 that the pair needs.
    owner.StartRoutine(RunBoth(NoteAfter(1, "first"), NoteAfter(1, "second")));
    owner.CallLater(1.5f, [] { calls.push_back("later"); });
    Time::SetScale(2);
    RunFrames(29);
    EXPECT_THAT(TakeCalls(), ElementsAre("first", "later"));
    RunFrames(1);
    EXPECT_THAT(TakeCalls(), ElementsAre("second", "both"));

    // The error passes from the inner routine through the outer one, so neither "never" nor "both"
    // is logged.
    owner.StartRoutine(RunBoth(Fail(), NoteAfter(0, "never")));
    RunFrames(3);
    EXPECT_TRUE(TookError({"Idle on owner", "deep trouble"}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(Scene, ARoutineStartedOnceOneOfItsSizeHasEndedTakesNoNewMemory) {
    Idle& owner = SceneObject::Create("owner").AddComponent<Idle>();
    int count = 0;
    const auto runOne = [&] {
        owner.StopRoutine(owner.StartRoutine(Count(count)));
        RunFrames(1);
    };
    runOne();
    EXPECT_EQ(AllocationsIn(runOne), 0u);
    // Both starts really ran the body once; otherwise the zero above would prove nothing.
    EXPECT_EQ(count, 2);
}

TEST_F(Scene, TheWorldPoseFollowsParentsAndSurvivesReparenting) {
    Transform& parent = SceneObject::Create("parent").GetTransform();
    Transform& child = SceneObject::Create("child", parent).GetTransform();
    Transform& other = SceneObject::Create("other").GetTransform();
    child.SetLocalPosition({0, 0, 1});
    // Reading the position before the parent moves gives any stored world pose a chance to go
    // stale.
    EXPECT_TRUE(IsNear(child.Position(), {0, 0, 1}));

    parent.SetLocalPose({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // The offset of 1 along z is doubled by the scale, turned to +x by the rotation and added to
    // 10, giving 12.
    EXPECT_TRUE(IsNear(child.Position(), {12, 0, 0}));
    // Reparenting keeps the world pose, so the local one has to undo the parent's offset, turn and
    // scale.
    other.SetParent(parent);
    other.SetSiblingIndex(0);
    EXPECT_TRUE(IsNear(other.Position(), {}));
    EXPECT_TRUE(IsNear(other.Forward(), Vector3::Forward));
    EXPECT_TRUE(IsNear(other.WorldScale(), Vector3::One));
    EXPECT_EQ(child.SiblingIndex(), 1);
    // A transform cannot go below its own child, as that would close a loop.
    EXPECT_THROW(parent.SetParent(child), ArgumentError);
    EXPECT_THROW(parent.Child(2), IndexError);
}

TEST_F(Scene, ACopyPointsAtItsOwnChildrenAndSharesTheRest) {
    SceneObject& original = SceneObject::Create("original");
    Transform& outside = SceneObject::Create("outside").GetTransform();
    Probe& inner = SceneObject::Create("inner", original.GetTransform()).AddComponent<Probe>();
    original.AddComponent<Probe>().friendOf = inner.GetTransform();
    inner.friendOf = outside;
    inner.flags = {true, false, true};

    SceneObject& copy = Instantiate(original);
    Transform& innerCopy = copy.GetTransform().Child(0);
    // A reference to something inside the copied tree moves to its counterpart in the copy; one
    // that leads outside keeps its target.
    EXPECT_EQ(copy.GetComponent<Probe>()->friendOf, &innerCopy);
    EXPECT_EQ(innerCopy.GetComponent<Probe>()->friendOf, &outside);
    EXPECT_EQ(innerCopy.GetComponent<Probe>()->flags, inner.flags);
}

TEST_F(Scene, KeptObjectsSurviveALoadWithoutShiftingTheScenesSiblingIndices) {
    // Created first, the kept object would push "second" to index 2 if it counted among the loaded
    // scene's roots.
    const Ref kept(SceneObject::Create("kept"));
    const Ref lost(SceneObject::Create("lost"));
    KeepAcrossScenes(*kept);
    LoadSceneText(R"([{"name": "first"}, {"name": "second"}])");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(lost);
    EXPECT_EQ(Find("second").GetTransform().SiblingIndex(), 1);
}
