/*
 * Tests boids, instanced props, camera-facing signs, gizmos and a countdown timer. The first test
 * spawns a flock and compares what the boids perceive in one frame with a plain loop over the same
 * flock. The others, apart from the timer's, load one workbench scene, act on its named objects
 * and read transforms or captured pictures.
 */
#include "engine/platform/Application.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Ribbons.h"
#include "game/scenery/flocks/Flocks.h"
#include "game/scenery/props/CountdownTimer.h"
#include "game/scenery/props/GPUInstancer.h"
#include "harness/Capture.h"
#include "support/Fixtures.h"

using namespace engine;

using Flocks = GameTest;
using Props = GameTest;

namespace {

// Adds up raw sums over the flockmates strictly inside the perception radius; nothing is averaged
// here. Skipping the boid itself also keeps a zero offset from being divided by its zero squared
// length.
BoidData SumByHand(const Boid& self, const BoidEmitter& flock) {
    BoidData sums;
    for (const Ref<Boid>& other : flock.boids) {
        const Vector3 offset = self.position - other->position;
        if (other == &self || Length(offset) >= flock.settings->perceptionRadius) continue;
        ++sums.numFlockmates;
        sums.flockHeading += other->forward;
        sums.flockCentre += other->position;
        if (Length(offset) < flock.settings->avoidanceRadius) sums.avoidanceHeading += offset / LengthSquared(offset);
    }
    return sums;
}

}  // namespace

TEST_F(Flocks, KernelAgreesWithAPlainLoopWhetherItsLastGroupIsFullOrNot) {
    for (const int count : {1024, 1025}) {
        LoadSceneText(
            R"([{ "prefab": "flock", "with": { "radius": 25 }, "BoidEmitter": { "spawnOnCreate": false } }])");
        BoidEmitter& flock = Find<BoidEmitter>("Flock");
        RunFrames(1);
        flock.spawnCount = count;
        flock.Spawn();
        // Taken before the frame below, because the boids may move in it and other positions give
        // other sums.
        std::vector<BoidData> expected;
        for (const Ref<Boid>& boid : flock.boids) expected.push_back(SumByHand(*boid, flock));
        // Of 1025 boids the last is left over from even groups that 1024 fills, and it needs a
        // flockmate for its comparison to mean anything.
        ASSERT_GT(expected.back().numFlockmates, 0);

        RunFrames(1);
        for (int i = 0; i < count; ++i) {
            const Boid& boid = *At(flock.boids, i);
            const BoidData& sums = At(expected, i);
            ASSERT_EQ(boid.numPerceivedFlockmates, sums.numFlockmates) << "boid " << i << " of " << count;
            ASSERT_TRUE(IsNear(boid.avgFlockHeading, sums.flockHeading));
            ASSERT_TRUE(IsNear(boid.avgAvoidanceHeading, sums.avoidanceHeading));
            // The boid holds a mean centre but bare sums of headings, so only the centre is
            // divided by the count.
            ASSERT_TRUE(IsNear(boid.centreOfFlockmates, sums.flockCentre / static_cast<float>(sums.numFlockmates)));
        }
    }
}

TEST_F(Flocks, AGatheredBoidSeeksItsTargetShunsTheGroundAndIsReborn) {
    LoadSceneFile("workbench/flocks");
    const Boid& boid = Find<Boid>("Boid");
    const Transform& body = boid.GetTransform();
    const Vector3 hatched = body.Position();
    RunSeconds(1);
    EXPECT_EQ(body.Position(), hatched);

    Find<BoidManager>("Manager").FindBoids();
    float lowest = hatched.y;
    // The comma expression notes the lowest height at each check, and the wait ends once the trail
    // stops emitting.
    ASSERT_TRUE(RunUntil([&] { return lowest = std::min(lowest, body.Position().y), !boid.trail->emitting; }, 8.1f));
    EXPECT_LT(lowest, 5);
    EXPECT_GT(lowest, 0);
    EXPECT_TRUE(IsNear(body.Position(), {0, 10, 0}, 1));
    EXPECT_NEAR(Length(boid.velocity), 3.5f, 1e-3f);
    RunFrames(1);
    EXPECT_TRUE(boid.trail->emitting);
}

TEST_F(Props, InstancesStandInForTheirObjectsUpToTheLimit) {
    LoadSceneFile("workbench/flocks");
    EXPECT_FALSE(Find("Stand-in").IsActive());
    const Picture with = Capture(*this);
    Find<GPUInstancer>("Props").SetEnabled(false);
    EXPECT_GT(Capture(*this).CountDifferences(with), 50);

    GPUInstancer::Instance instance(Find<MeshRenderer>("Stand-in"), {});
    // The same sign is added until AddTransform refuses, so duplicates count toward the limit.
    while (instance.AddTransform(Find("Sign").GetTransform())) {
    }
    EXPECT_EQ(instance.matrices.size(), 1023u);
    EXPECT_TRUE(IsNear(instance.matrices.front().Position(), {-15, 0, 0}));
}

TEST_F(Props, SignsFaceTheCameraUprightAndCollidersShowAsGizmos) {
    LoadSceneFile("workbench/flocks");
    Gizmos::SetShown(true);
    const Picture with = Capture(*this);
    EXPECT_TRUE(IsNear(Find("Sign").GetTransform().Forward(), Normalized(Vector3{1, 0, -1})));
    Find("Shapes").SetActive(false);
    // Only the dev build has the gizmo pass.
    EXPECT_EQ(Capture(*this).AtWorld({15, 5, 0}) != with.AtWorld({15, 5, 0}), Application::IsDevBuild());
}

TEST_F(Props, CountdownHoldsWhilePausedAndEndsAtZero) {
    CountdownTimer timer;
    RunFrames(1);
    timer.Start(4);
    RunSeconds(1);
    timer.Pause();
    RunSeconds(10);
    timer.AddTime(-1);
    timer.Resume();
    // Of 4 s, 1 ran and 1 was taken off during the pause, which leaves 2 / 4 = 0.5; the 10 paused
    // seconds cost nothing.
    EXPECT_NEAR(timer.NormalizedTimeRemaining(), 0.5f, 0.01f);
    RunSeconds(3);
    EXPECT_EQ(timer.TimeRemaining(), 0);
}
