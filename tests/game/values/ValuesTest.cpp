/*
 * Checks how a stored bool is loaded and how the spring forces move a vector or a rotation towards
 * a target. The springs keep their value, force and leftover time between updates, so the order of
 * updates matters in each test.
 */
#include "engine/types/Data.h"
#include "game/values/Forces.h"
#include "game/values/Variables.h"
#include "support/Fixtures.h"

using namespace engine;
using namespace Forces;

namespace {

TEST(Values, ABoolLoadsAsItsInitialValue) {
    Refactor::BoolVariable lit;
    // The two fields disagree on purpose: reading Value as written would give false.
    Document("lit.json", std::string(R"({ "InitialValue": true, "Value": false })")).Top().Read(lit);
    EXPECT_TRUE(lit.Value);
}

TEST(Springs, FixedStepsCarryTheirRemainderIntoTheNextUpdate) {
    Vector3Force fixed(200), stepped;
    fixed.SetSpeed(10).SetDamp(2).AddForce({0, 3, 0});
    stepped.SetSpeed(10).SetDamp(2).AddForce({0, 3, 0});
    const Vector3 target{4, 0, 0};

    // At 200 steps a second a step is 0.005. The first 0.012 takes two whole steps and 0.002 of a
    // third, which leaves 0.003 owed; the next update begins with that 0.003.
    const std::tuple<float, std::vector<float>, float> updates[] = {
        {0.012f, {0.005f, 0.005f, 0.002f}, 0.003f},
        {0.012f, {0.003f, 0.005f, 0.004f}, 0.001f},
        {0.0004f, {0.001f}, 0},
        {0, {}, 0},
        {0.005f, {0.005f}, 0},
    };
    for (const auto& [dt, steps, owed] : updates) {
        for (const float step : steps) stepped.Update(target, step);
        EXPECT_TRUE(IsNear(fixed.Update(target, dt), stepped.Value(), 1e-6f)) << dt;
        EXPECT_NEAR(fixed.time, owed, 1e-6f) << dt;
    }
}

TEST(Springs, AStepDampsThenPullsThenMoves) {
    Vector3Force spring;
    spring.SetSpeed(10).SetDamp(2).SetForce({1, 0, 0});
    EXPECT_TRUE(IsNear(spring.Update({0, 5, 0}, 0.1f), {0.8f, 0.5f, 0}));
}

TEST(Springs, ARotationOvershootsItsTargetAndSettlesOnIt) {
    for (const bool shortest : {false, true}) {
        QuaternionForce spring(100);
        spring.SetSpeed(40).SetDamp(4);
        const Quaternion target = Quaternion::Euler(0, 60, 0);
        float furthest = 0;
        for (int frame = 0; frame < 150; ++frame) {
            // The furthest angle is kept over all 150 frames, five seconds, as the overshoot is
            // gone by the end.
            furthest = Math::Max(furthest, Angle(spring.Update(target, 1 / 30.0f, shortest), Quaternion::Identity));
        }
        EXPECT_GT(furthest, 70);
        EXPECT_LT(Angle(spring.Value(), target), 0.5f);
    }
}

TEST(Springs, ARotationsPullTurnsAfterTheForceThatItHasAlready) {
    QuaternionForce spring;
    // Speed 1 and a step of one second leave both quarter turns unscaled.
    spring.SetSpeed(1).SetForce(Quaternion::Euler(0, 90, 0));
    // A quarter turn about y and then one about x take the right axis up; the other way round, back.
    const Quaternion turned = spring.Update(Quaternion::Euler(90, 0, 0), 1, false);
    EXPECT_TRUE(IsNear(turned * Vector3::Right, Vector3::Up));
}

}  // namespace
