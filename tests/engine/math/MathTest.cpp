/*
 * Pins down the conventions of the maths types: handedness, rotation order, clamping, rounding and
 * the results for degenerate input. Expected values are worked out by hand or checked by comparing
 * two ways to the same result. Random inputs use fixed seeds.
 */
#include "engine/math/Curve.h"
#include "engine/math/Geometry.h"
#include "engine/math/Random.h"
#include "support/Fixtures.h"

using namespace engine;

TEST(Maths, RotationsAreLeftHandedAndApplyZThenXThenY) {
    EXPECT_TRUE(IsNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward, Vector3::Right));
    EXPECT_TRUE(IsNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward, Vector3::Down));
    // Z turns right to up, X turns up to forward, and Y turns forward back to right. Another order
    // would end elsewhere.
    EXPECT_TRUE(IsNear(Quaternion::Euler(90, 90, 90) * Vector3::Right, Vector3::Right));
    EXPECT_TRUE(IsNear(Cross(Vector3::Up, Vector3::Forward), Vector3::Right));
    EXPECT_NEAR(SignedAngle(Vector3::Forward, Vector3::Left, Vector3::Up), -90, 1e-3);
}

TEST(Maths, EveryFormOfARotationAgrees) {
    Random random(1);
    for (int i = 0; i < 200; ++i) {
        const Vector3 angles{random.Range(0, 360), random.Range(0, 360), random.Range(0, 360)};
        // The first two rounds use a pitch of 90 and -90, where yaw and roll turn about the same
        // axis and angles are hardest to recover.
        const Quaternion q = Quaternion::Euler(i < 2 ? Vector3{i == 0 ? 90.0f : -90.0f, 40, 25} : angles);
        const Vector3 v = random.OnUnitSphere();
        float degrees = 0;
        Vector3 axis;
        q.ToAngleAxis(degrees, axis);

        // Compares rotations, not angles, since different angles can describe the same rotation.
        EXPECT_LT(Angle(q, Quaternion::Euler(q.EulerAngles())), 0.1f);
        EXPECT_LT(Angle(q, Quaternion::AngleAxis(degrees, axis)), 0.1f);
        EXPECT_LT(Angle(q, Quaternion::LookRotation(q * Vector3::Forward, q * Vector3::Up)), 0.1f);
        EXPECT_TRUE(IsNear(Quaternion::FromTo(v, q * v) * v, q * v));
        const Matrix4 matrix = Matrix4::Compose({1, 2, 3}, q, {2, 2, 2});
        EXPECT_TRUE(IsNear(matrix.TransformPoint(v), Vector3{1, 2, 3} + q * v * 2));
        EXPECT_TRUE(IsNear(Inverse(matrix).TransformPoint(matrix.TransformPoint(v)), v));
    }
}

TEST(Maths, DegenerateInputGivesNoNaN) {
    EXPECT_EQ(Normalized(Vector3{9e-6f, 0, 0}), Vector3::Zero);
    EXPECT_EQ(Vector3::One / 0, Vector3::Zero);
    EXPECT_EQ(Angle(Vector3::Zero, -Vector3::One), 0);
    EXPECT_EQ(Quaternion::LookRotation({}), Quaternion::Identity);
    // Looking straight up leaves no usable up direction, so another has to be found.
    EXPECT_TRUE(IsNear(Quaternion::LookRotation(Vector3::Up) * Vector3::Forward, Vector3::Up));
    // Opposite vectors have no single axis between them, but the result must still turn one into
    // the other.
    EXPECT_TRUE(IsNear(Quaternion::FromTo(Vector3::Up, Vector3::Down) * Vector3::Up, Vector3::Down));
    // A zero vector has no direction, so this comes out as a straight blend.
    EXPECT_TRUE(IsNear(Slerp(Vector3::Zero, Vector3::Up, 0.5f), {0, 0.5f, 0}));
    EXPECT_NEAR(Length(Slerp(Vector3::Left, Vector3::Right, 0.5f)), 1, 1e-4);
    EXPECT_EQ(Math::FloorToInt(std::nanf("")), 0);
}

TEST(Maths, BlendsClampAndTurnByAngle) {
    // A third of the right angle is 30 degrees, and the length goes from 1 to 3 by a third, which
    // is 5/3.
    EXPECT_TRUE(IsNear(Slerp(Vector3::Right, Vector3::Up * 3, 1 / 3.0f), Vector3{0.8660254f, 0.5f, 0} * (5 / 3.0f)));
    EXPECT_TRUE(IsNear(Slerp(Vector3::Right, Vector3::Up, 7), Vector3::Up));
    EXPECT_TRUE(IsNear(RotateTowards(Vector3::Right, Vector3::Up, Math::Pi / 6, 0), {0.8660254f, 0.5f, 0}));
    // From 350 the short way to 30 is 40 degrees through zero, so halfway is 10, not 190.
    EXPECT_NEAR(Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 30, 0), 0.5f).EulerAngles().y, 10, 0.01);
    EXPECT_EQ(Math::RoundToInt(37.5f), 38);
    // Halves go to the even neighbour: 37.5 up to 38, 62.5 down to 62.
    EXPECT_EQ(Math::RoundToInt(62.5f), 62);
}

TEST(Maths, SmoothDampArrivesWithoutOvershoot) {
    // The longest step is greater than the smoothing time of 0.25, where a simple integration
    // would overshoot.
    for (const float step : {0.001f, 1 / 30.0f, 1 / 3.0f}) {
        float value = 0, velocity = 50;
        for (float time = 0; time < 3; time += step) {
            value = Math::SmoothDamp(value, 1, velocity, 0.25f, step);
            ASSERT_LE(value, 1);
        }
        EXPECT_NEAR(value, 1, 1e-3);
    }
}

TEST(Maths, CurvesFollowTheirSlopesAndHoldTheirEnds) {
    const Curve line = Curve::Linear(1, 10, 3, 20);
    // The line climbs 5 a second from time 1, so 1.5 gives 12.5. Before and after its keys it
    // holds 10 and 20.
    for (auto [time, value] : {std::pair{0.0f, 10.0f}, {1.5f, 12.5f}, {3, 20}, {9, 20}}) {
        EXPECT_FLOAT_EQ(line.Evaluate(time), value);
    }
    // With flat ends the curve is 3t² - 2t³, which is 0.1875 - 0.03125 at a quarter.
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
}

TEST(Maths, NoiseIsSmoothAndRandomRangesAreHalfOpen) {
    Random random(7);
    int seen[3] = {};
    for (int i = 0; i < 3000; ++i) {
        const float x = random.Range(-50, 50), y = random.Range(-50, 50);
        ASSERT_NEAR(Math::PerlinNoise(x, y), 0.5f, 0.5f);
        ASSERT_NEAR(Math::PerlinNoise(x, y), Math::PerlinNoise(x + 0.01f, y + 0.01f), 0.03f);
        // The range gives -1, 0 or 1 but never 2, so adding 1 fits the three counters.
        ++At(seen, random.RangeInt(-1, 2) + 1);
    }
    for (const int count : seen) EXPECT_NEAR(count, 1000, 120);
}
