/*
 * Steers golems through prepared levels and checks how they follow a leader, flee, turn to stone
 * in light and carry a box. The yard tests load their level afresh, find its objects by name, move
 * them or switch them on and off, then run frames or seconds before looking again. The objects
 * work on each other through place and light, so the order of the moves is part of what a test
 * says. Distances, times and scales are bounds around the behaviour, and changing the level or the
 * tuning of golems, slots or lights can break them.
 */
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "game/golems/Golem.h"
#include "game/golems/GolemCarry.h"
#include "game/golems/GolemFleeTarget.h"
#include "game/golems/GolemFollowTarget.h"
#include "game/golems/LightRegion.h"
#include "game/golems/PathfindingManager.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

// Holds no state of its own: the helpers look the objects up at each call, and the Golem and its
// GolemCarry sit on the same object. The two frames in SetUp run before a test touches anything.
class GolemYard : public GameTest {
protected:
    void SetUp() override {
        LoadSceneFile("levels/golem_yard");
        RunFrames(2);
    }

    static Golem& TheGolem() { return Find<Golem>("Golem"); }
    static GolemCarry& Arms() { return Find<GolemCarry>("Golem"); }
    static GolemCarryable& Box() { return Find<GolemCarryable>("Golem Box"); }
    static GolemFollowTarget& Leader() { return Find<GolemFollowTarget>("Leader"); }
    static Vector3 PositionOf(std::string_view name) { return Find(name).GetTransform().Position(); }
    // Moves before it activates, so an object that was off comes on at its new place and never
    // acts at the old one. It also switches on what a test had switched off.
    static void Put(std::string_view name, Vector3 position) {
        Find(name).GetTransform().SetPosition(position);
        Find(name).SetActive(true);
    }
    static Golem& AnotherGolem(Vector3 position) {
        SceneObject& copy = Instantiate(Find("Golem"));
        copy.GetTransform().SetPosition(position);
        return *copy.GetComponent<Golem>();
    }

    // Ten seconds is the time given to walk from the start to a slot and settle. Tests that place
    // things at the golem's position or count its searches rely on it standing still afterwards.
    void FollowToRest() {
        TheGolem().ChangeState("Follow");
        RunSeconds(10);
    }
    // False when the time runs out first, so the callers assert it where later steps need the
    // state.
    bool ReachesState(std::string_view state, float seconds) {
        return RunUntil([&] { return TheGolem().CurrentStateName() == state; }, seconds);
    }
};

TEST_F(GolemYard, WalksRoundTheWallToItsSlotAndTurnsToTheLeader) {
    TheGolem().ChangeState("Follow");
    ASSERT_TRUE(RunUntil([] { return PositionOf("Golem").z > 0; }, 8));
    // The golem has just crossed z = 0, and must have done so more than 42 to one side. A walk
    // straight through the wall would cross near the middle and fail.
    EXPECT_GT(std::abs(PositionOf("Golem").x), 42);

    RunSeconds(6);
    EXPECT_LT(Distance(PositionOf("Golem"), Leader().GetAssignedTargetPosition(TheGolem())), 5.5f);
    EXPECT_FALSE(TheGolem().animator->GetBool("Walking"));

    // Just across its slot, so that it has no reason to walk.
    const Vector3 slot = Leader().GetAssignedTargetPosition(TheGolem());
    // The direction from the leader to the slot points away from the leader, so the golem starts
    // with its back turned. A dot product above 0.9 then means that it faces the leader to within
    // about 26 degrees.
    Find("Golem").GetTransform().SetRotation(Quaternion::LookRotation(slot - PositionOf("Leader")));
    RunSeconds(3);
    EXPECT_GT(Dot(Find("Golem").GetTransform().Forward(), Normalized(PositionOf("Leader") - PositionOf("Golem"))),
              0.9f);
}

TEST_F(GolemYard, AStillOrDriftingDestinationCostsNoSearch) {
    FollowToRest();
    const auto& walker = Find<NavMeshAgent>("Golem");
    const int searches = walker.SearchCount();
    EXPECT_LT(searches, 10);
    RunSeconds(2);
    EXPECT_EQ(walker.SearchCount(), searches);

    // The leader drifts 60 times 0.6, which is 36 in all, and that may cost three more searches at
    // most. A search for every frame of the drift would cost 60.
    for (int frame = 0; frame < 60; ++frame) Put("Leader", PositionOf("Leader") + Vector3{0, 0, 0.6f}), RunFrames(1);
    EXPECT_LE(walker.SearchCount(), searches + 3);
    EXPECT_LT(Distance(PositionOf("Golem"), PositionOf("Leader")), 42);
}

TEST_F(GolemYard, FleesHarmlessLightByTheFleeSpotAndTheExitAndComesBack) {
    FollowToRest();
    Put("Glare", PositionOf("Golem"));
    ASSERT_TRUE(ReachesState("Flee", 0.1f));
    // Fleeing gives the slot back at once, so that it does not stay reserved for a golem that has
    // left.
    EXPECT_EQ(Leader().GetAssignedTargetPosition(TheGolem()), GolemFollowTarget::NoSpot);
    ASSERT_TRUE(RunUntil([] { return Distance(PositionOf("Golem"), PositionOf("Haunt")) <= 15; }, 5));
    Find("Glare").SetActive(false);

    ASSERT_TRUE(ReachesState("Follow", 5));
    // The state turns to Follow at the exit, not at the flee spot, so the golem must be near the
    // Burrow at that moment.
    EXPECT_LT(Distance(PositionOf("Golem"), PositionOf("Burrow")), 11);
    RunSeconds(8);
    EXPECT_LT(Distance(PositionOf("Golem"), PositionOf("Leader")), 36);
}

TEST_F(GolemYard, TurnsToStoneOnlyWhenAwakeAndRecoversFromNothing) {
    const Vector3 start = PositionOf("Golem");
    Put("Light Pool", start);
    RunSeconds(2);
    // Two seconds in the pool do nothing before the golem is woken; the same pool turns it to
    // stone once it follows.
    EXPECT_FALSE(TheGolem().IsPetrified());

    TheGolem().ChangeState("Follow");
    RunSeconds(4);
    EXPECT_TRUE(TheGolem().IsPetrified());
    // As stone it is a solid obstacle, and a trigger again when it recovers. Its path, its
    // animation and the movement of its surface stop with it.
    EXPECT_FALSE(TheGolem().collider->IsTrigger());
    EXPECT_FALSE(TheGolem().agent->HasPath);
    EXPECT_EQ(TheGolem().animator->GetFloat("AnimationSpeed"), 0);
    EXPECT_EQ(TheGolem().material->GetFloat("_SurfaceNoiseStrength"), 0);
    EXPECT_TRUE(IsNear(PositionOf("Golem"), start, 0.6f));

    Find("Light Pool").SetActive(false);
    // Recovery takes time after the light goes: still stone at 0.4 seconds, alive again by 0.7.
    RunSeconds(0.4f);
    EXPECT_TRUE(TheGolem().IsPetrified());
    RunSeconds(0.3f);
    EXPECT_FALSE(TheGolem().IsPetrified());
    EXPECT_TRUE(TheGolem().collider->IsTrigger());
    EXPECT_GT(TheGolem().material->GetFloat("_SurfaceNoiseStrength"), 0);
    EXPECT_TRUE(ReachesState("Follow", 15));
}

TEST_F(GolemYard, ItsStoneMarkShowsLightNearItsMiddleOnItAndHowFarItHasTurned) {
    // One character for each mark, in the order Near, Lit, Turning, with a dash for one that is
    // off. "-LT" is lit and turning, with the near ring hidden.
    const auto shown = [] {
        std::string marks;
        for (const char* mark : {"Near", "Lit", "Turning"})
            marks += Find(std::string("Stone Mark/") + mark).IsActive() ? mark[0] : '-';
        return marks;
    };
    const Vector3 middle = PositionOf("Golem");
    Put("Light Pool", middle);
    RunFrames(2);
    EXPECT_EQ(shown(), "---") << "asleep";

    // The distances below are measured from `middle`, so the golem must be awake yet not walk off
    // to its slot.
    TheGolem().SetForceDisablePathfinding(true);
    TheGolem().ChangeState("Follow");
    // The pool's radius is 12, and the pale ring shows for 12 beyond it.
    for (const auto& [away, marks] : {std::pair{30.f, "---"}, {23.f, "N--"}}) {
        // The ring ends at 12 + 12 = 24, so 30 away shows nothing and 23 away shows Near.
        Put("Light Pool", middle + Vector3{away, 0, 0});
        RunFrames(2);
        EXPECT_EQ(shown(), marks) << away << " away";
    }
    Put("Light Pool", middle + Vector3{11, 0, 0});
    const Transform& turning = Find("Stone Mark/Turning").GetTransform();
    RunSeconds(0.25f);
    EXPECT_EQ(shown(), "-LT");
    EXPECT_NEAR(turning.LocalScale().x, 0.6f, 0.05f) << "half way to stone";
    ASSERT_TRUE(RunUntil([] { return TheGolem().IsPetrified(); }, 1));
    EXPECT_NEAR(turning.LocalScale().x, 1, 0.05f);
    RunSeconds(1);

    Find("Light Pool").SetActive(false);
    // The Turning mark outlasts the light, and is gone by 1.25 seconds after it went out.
    RunSeconds(0.75f);
    EXPECT_EQ(shown(), "--T") << "coming back to life";
    RunSeconds(0.5f);
    EXPECT_EQ(shown(), "---");
}

TEST_F(GolemYard, StillLeavesByTheExitIfItReachesTheFleeSpotAsStone) {
    Put("Light Pool", PositionOf("Golem"));
    TheGolem().ChangeState("Follow");
    RunSeconds(2);
    // The flee spot comes to the golem while it is stone, and does not move again. The arrival
    // must therefore still count once the golem wakes, or it would never go on to the exit.
    Put("Haunt", PositionOf("Golem"));
    RunSeconds(1);

    Find("Light Pool").SetActive(false);
    EXPECT_TRUE(ReachesState("Follow", 15));
}

TEST_F(GolemYard, SlotsLieOnStaggeredRingsAndInnerUnlitOnesWin) {
    const auto& spots = Leader().targetSpots;
    ASSERT_EQ(spots.size(), 39u);
    EXPECT_TRUE(IsNear(spots[0].targetPos, {0, 0, 30}));
    // Each ring has 13 slots, 360 / 13 degrees apart. The second ring is turned by half of that,
    // 180 / 13, so its slots lie between those of the first.
    EXPECT_TRUE(IsNear(spots[13].targetPos, Quaternion::Euler(0, 180.0f / 13, 0) * Vector3{0, 0, 40}));

    Put("Golem", PositionOf("Leader") + Vector3{0, 0, 50});
    Put("Glare", PositionOf("Leader"));
    for (auto [litRadius, slot] : {std::pair{10.0f, 0}, {45.0f, 26}, {55.0f, -1}}) {
        Find("Glare").GetTransform().SetLocalScale({litRadius, 1, 1});
        // The lit status has to be brought up to date after the glare changes and before a slot is
        // taken. A radius of 10 lights no slot, so the inner ring wins with slot 0. A radius of 45
        // covers the rings at 30 and 40, which leaves slot 26, the first of the third ring. A
        // radius of 55 covers them all, and the answer is -1.
        Leader().UpdateLitStatusOfTargetSpots();
        EXPECT_EQ(Leader().OccupyAvailableTargetSpot(TheGolem()), slot) << litRadius;
    }
    // At 50 from the leader the golem itself stood inside the glare of 55, so it is moved before
    // it is told to follow.
    Put("Golem", {0, 0, -40});
    TheGolem().ChangeState("Follow");
    RunFrames(1);
    EXPECT_TRUE(Logged("Couldn't find safe target for Golem"));
}

TEST_F(GolemYard, LightTestsAddSquaresAndGoByListOrder) {
    Put("Light Pool", {0, 0, -30});  // Radius 12, and the golem is 10 from it.
    // Height does not count, and the edge itself is dark: 12 away is not inside 12. With a radius
    // of 5 for the one tested, the limit is 144 + 25 = 169. So 12.9 is lit, as its square is
    // 166.41, and 13.1 is not, at 171.61. Adding the radii would have reached to 17.
    EXPECT_FALSE(GolemManager::InLightRegion({12, 50, -30}, 0).inLight);
    EXPECT_TRUE(GolemManager::InLightRegion({12.9f, 50, -30}, 5).inLight);
    EXPECT_FALSE(GolemManager::InLightRegion({13.1f, 50, -30}, 5).inLight);
    EXPECT_TRUE(TheGolem().InAnyPetrifyLightRegion());

    Find("Glare").GetTransform().SetLocalScale(Vector3::One);
    Put("Glare", {0, 0, -45});
    // The golem is in both lights now, and the one switched on last decides. The harmless glare
    // hides the pool until the pool is switched off and on again, which puts it last.
    EXPECT_FALSE(TheGolem().InAnyPetrifyLightRegion());
    Find("Light Pool").SetActive(false), Find("Light Pool").SetActive(true);
    EXPECT_TRUE(TheGolem().InAnyPetrifyLightRegion());
}

TEST_F(GolemYard, WithoutAPathItBacksAwayFromTheNearestLight) {
    // With the manager gone there is no path to follow. The pool lies towards +x, so backing away
    // from it takes the golem towards -x.
    DestroyImmediately(Pathfinding::PathfindingManager::Instance());
    Put("Light Pool", PositionOf("Golem") + Vector3{20, 0, 0});
    TheGolem().ChangeState("Follow");
    RunSeconds(2);
    EXPECT_LT(PositionOf("Golem").x, -25);
}

TEST_F(GolemYard, PicksUpWhatItWalksIntoAndSetsItDownAhead) {
    FollowToRest();
    Put("Golem Box", PositionOf("Golem") + Vector3{2, 0, 0});
    ASSERT_TRUE(RunUntil([] { return Arms().isCarrying; }, 0.2f));
    Arms().Drop();
    EXPECT_TRUE(Arms().isCarrying) << "a drop during the lift is ignored";

    Golem& rival = AnotherGolem({-60, 0, -60});
    // Lets the lift finish, so that the box is at the carry point when it is compared, and the
    // rival tries for a box already held.
    RunSeconds(1);
    rival.golemCarry->PickUp(Box());
    EXPECT_FALSE(rival.golemCarry->isCarrying);
    EXPECT_TRUE(IsNear(PositionOf("Golem Box"), Arms().carryPoint->Position(), 0.1f));
    EXPECT_EQ(TheGolem().animator->GetLayerWeight(Arms().upperBodyLayerIndex), 1);

    // Taken before the drop, because the golem may move or turn while it sets the box down.
    const Vector3 ahead = Horizontal(PositionOf("Golem") + Find("Golem").GetTransform().Forward() * 10);
    Arms().Drop();
    RunSeconds(2);
    EXPECT_TRUE(IsNear(PositionOf("Golem Box"), ahead, 0.5f));
    EXPECT_FALSE(Box().carryableRigidbody->IsKinematic());
    EXPECT_EQ(TheGolem().animator->GetLayerWeight(Arms().upperBodyLayerIndex), 0);
}

TEST_F(GolemYard, GivesUpItsLoadOnlyAsStoneAndInAGrabArea) {
    Arms().PickUp(Box());
    FollowToRest();
    Put("GrabPowerArea", PositionOf("Golem"));
    RunSeconds(1);
    // The grab area alone does not take the box, nor does stone alone below; the two together do.
    // The area stays where it was put, so switching it on again covers the golem, which has not
    // moved as stone.
    EXPECT_TRUE(Arms().isCarrying);

    Find("GrabPowerArea").SetActive(false);
    Put("Light Pool", PositionOf("Golem"));
    RunSeconds(2);
    EXPECT_TRUE(Arms().isCarrying);

    Find("GrabPowerArea").SetActive(true);
    RunSeconds(2);
    EXPECT_FALSE(Arms().isCarrying);
    EXPECT_LT(PositionOf("Golem Box").y, 0.5f);
    EXPECT_EQ(TheGolem().animator->GetLayerWeight(Arms().upperBodyLayerIndex), 1) << "stone arms stay up";
}

TEST_F(GolemYard, AnExitTouchedOnTheWayIsAvoidedAndOnlyOneTouchedWhileLeavingEndsTheFlight) {
    // Three chances in four of the one to avoid, were it not avoided.
    SceneObject& other = Instantiate(Find("Burrow"));
    other.GetTransform().SetPosition(PositionOf("Haunt") + Vector3{60, 0, 0});
    auto& exits = Find<GolemFleeTarget>("Haunt").exits;
    const Ref<ExitSpot> touched = exits[0];
    exits = {touched, touched, touched, other.GetComponent<ExitSpot>()};

    FollowToRest();
    Put("Glare", PositionOf("Golem"));
    ASSERT_TRUE(ReachesState("Flee", 0.1f));
    // Touched while the golem is still on its way to the flee spot, this exit becomes the one to
    // avoid and does not end the flight.
    TheGolem().ChoseExit(*touched);
    const auto headsFor = [](const SceneObject& exit) {
        return IsNear(TheGolem().targetPoint, exit.GetTransform().Position());
    };
    ASSERT_TRUE(RunUntil([&] { return headsFor(touched->Owner()) || headsFor(other); }, 8));
    EXPECT_TRUE(headsFor(other));
    Find("Glare").SetActive(false);

    // The same exit that was avoided now ends the flight at once, without a frame in between,
    // because the golem is already leaving.
    TheGolem().ChoseExit(*touched);
    EXPECT_EQ(TheGolem().CurrentStateName(), "Follow") << "any exit, once it is leaving";
}

TEST_F(GolemYard, WithoutAnExitAFleeingGolemStaysAtItsFleeSpot) {
    Find<GolemFleeTarget>("Haunt").exits.clear();
    FollowToRest();
    Put("Glare", PositionOf("Golem"));
    ASSERT_TRUE(ReachesState("Flee", 0.1f));
    // The light is gone, yet with no exit to leave by nothing brings the golem back to Follow.
    Find("Glare").SetActive(false);
    RunSeconds(12);
    EXPECT_EQ(TheGolem().CurrentStateName(), "Flee");
    EXPECT_LT(Distance(PositionOf("Golem"), PositionOf("Haunt")), 15);
}

TEST_F(GolemYard, AnExitToAvoidIsDrawnAgainUpTo21Times) {
    const GolemFleeTarget& haunt = Find<GolemFleeTarget>("Haunt");
    const Ref<ExitSpot> only = haunt.exits[0];
    // A copy of the global generator, taken before the draws, so that it can be advanced on its
    // own. If both give the same next value after 21 draws from the copy, GetExitTarget drew
    // exactly 21 times.
    Random expected = Random::Global();
    EXPECT_TRUE(IsNear(*haunt.GetExitTarget(only), only->GetTransform().Position())) << "the last draw is taken";
    for (int draw = 0; draw < 21; ++draw) expected.RangeInt(0, 1);
    EXPECT_EQ(Random::Global().Value(), expected.Value()) << "21 draws, no more";
}

TEST_F(GolemYard, SwappingTargetsLeavesTheOldSlotAndWalksToTheNearestNewOne) {
    FollowToRest();
    ASSERT_NE(Leader().GetAssignedTargetPosition(TheGolem()), GolemFollowTarget::NoSpot);
    // South of the golem, so that the nearest slot of its inner ring is the one straight north of it.
    SceneObject& other = SceneObject::Create("Other");
    other.GetTransform().SetPosition(Horizontal(PositionOf("Golem")) + Vector3{0, 0, -100});
    auto& newTarget = other.AddComponent<GolemFollowTarget>();
    // Gives the new target a frame to start before a golem is sent to it.
    RunFrames(1);

    TheGolem().SwapTarget(newTarget);
    EXPECT_EQ(Leader().GetAssignedTargetPosition(TheGolem()), GolemFollowTarget::NoSpot);
    EXPECT_TRUE(IsNear(TheGolem().targetPoint, other.GetTransform().Position() + Vector3{0, 0, 30}));
    EXPECT_TRUE(IsNear(newTarget.GetAssignedTargetPosition(TheGolem()), TheGolem().targetPoint));
}

TEST_F(GolemYard, PathfindingForcedOffStaysOffUntilReleased) {
    FollowToRest();
    const auto& walker = Find<NavMeshAgent>("Golem");
    // Both must be on: the golem's own pathfinding and the walker's avoidance of obstacles.
    // Forcing off acts at once on both, while the release takes hold in the next frame.
    const auto steers = [&] {
        return TheGolem().agent->pathfindingActive && walker.obstacleAvoidance != ObstacleAvoidance::None;
    };
    ASSERT_TRUE(steers());
    TheGolem().SetForceDisablePathfinding(true);
    EXPECT_FALSE(TheGolem().agent->pathfindingActive);
    EXPECT_EQ(walker.obstacleAvoidance, ObstacleAvoidance::None);
    RunSeconds(1);
    EXPECT_FALSE(steers());

    TheGolem().SetForceDisablePathfinding(false);
    EXPECT_FALSE(steers()) << "nothing changes at once";
    RunFrames(1);
    EXPECT_TRUE(steers());
}

TEST_F(GolemYard, SomethingTaggedAsAGolemWithoutOneIsLoggedAndLeftAlone) {
    SceneObject& stray = SceneObject::Create("Stray");
    stray.SetTag(std::string(Golem::Tag));
    // Kinematic, so that it stays where it is put instead of falling.
    stray.AddComponent<Rigidbody>().SetKinematic(true);
    stray.AddComponent<SphereCollider>([](SphereCollider& sphere) { sphere.SetTrigger(true); });
    // The exit of the flee target, and a box that a golem would pick up.
    for (const char* place : {"Burrow", "Golem Box"}) {
        // Goes away for two frames first, so that each place is entered anew and must log its own
        // error.
        stray.GetTransform().SetPosition({-60, 0, -60});
        RunFrames(2);
        stray.GetTransform().SetPosition(PositionOf(place));
        RunFrames(2);
        EXPECT_TRUE(TookError({"Stray", "tagged \"Golem\"", "no golem"})) << place;
    }
}

TEST_F(GolemYard, ASecondManagerDestroysItsObject) {
    const Ref<GolemManager> first = GolemManager::Instance();
    // A Ref and not a plain reference, since it turns false when the object is destroyed and can
    // still be asked afterwards.
    const Ref<SceneObject> second = SceneObject::Create("Second");
    second->AddComponent<GolemManager>();
    RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(GolemManager::Instance(), first);
    EXPECT_TRUE(Logged("GolemManager already exists"));
}

using GolemWorkbench = GameTest;

// A size of 2 after half a second fits a growth of 4 a second, which would reach 6 by 1.5 seconds.
// Exactly 4 there shows that the growth stops. A jump of 70 within one frame counts as flung, and
// the size falls to 0 at once.
TEST_F(GolemWorkbench, AnObstacleGrowsWhileStillAndVanishesWhenFlung) {
    LoadSceneFile("workbench/golems");
    Transform& obstacle = Find("Obstacle").GetTransform();
    RunSeconds(0.5f);
    EXPECT_NEAR(obstacle.LocalScale().x, 2, 0.2f);
    RunSeconds(1);
    EXPECT_EQ(obstacle.LocalScale().x, 4);
    obstacle.SetPosition({70, 0, 0});
    RunFrames(1);
    EXPECT_EQ(obstacle.LocalScale().x, 0);
}

}  // namespace
