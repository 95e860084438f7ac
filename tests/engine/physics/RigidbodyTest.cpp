/*
 * Lets bodies move over a wide floor and compares where they end up with motion worked out by
 * hand. Load puts the objects on the floor; LoadFloating gives a lone ball without gravity or
 * angular drag, so that only what a test does to it changes its speed. A test then pushes or moves
 * something, runs frames and reads the result. Loading replaces the scene, so a body has to be
 * fetched again after each load.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "harness/Allocations.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

class Rigidbodies : public EngineTest {
protected:
    /// The objects, over a floor whose top is at zero.
    void Load(const std::string& objects) {
        // The comma after the floor is already written, so the text is one or more objects joined
        // by commas, without brackets around them.
        LoadSceneText(R"([{ "name": "Floor", "position": [0, -1, 0], "BoxCollider": { "size": [200, 2, 200] } },)" +
                      objects + "]");
    }

    Rigidbody& LoadFloating() {
        // One frame is then one physics step of 0.02 seconds, and 50 frames are one second.
        frameTime = Time::FixedDelta;
        Load(R"({ "name": "Body", "position": [0, 50, 0], "SphereCollider": { "radius": 1 },
                  "Rigidbody": { "mass": 5, "useGravity": false, "angularDrag": 0 } })");
        return Find<Rigidbody>("Body");
    }

    static Vector3 PositionOf(std::string_view name) { return Find(name).GetTransform().Position(); }
};

TEST_F(Rigidbodies, FallSmoothlyComeToRestAndWakeWhenTheGroundGoes) {
    // The table has no collider of its own: its body takes the shapes of two children, whose
    // undersides are 3 below it.
    Load(R"({ "name": "Box", "position": [0, 20, 0], "BoxCollider": { "size": 4 }, "Rigidbody": {} },
            { "name": "Table", "position": [20, 9, 0], "Rigidbody": {}, "children": [
                { "position": [0, -1, 0], "scale": 4, "MeshCollider": { "mesh": { "shape": "Box" } } },
                { "name": "Leg", "position": [4, -1, 0], "BoxCollider": { "size": 4 } }] })");
    RunFrames(5);
    float lastFall = 0;
    for (int frame = 0; frame < 20; ++frame) {
        const float before = PositionOf("Box").y;
        RunFrames(1);
        const float fall = before - PositionOf("Box").y;
        if (frame > 0) {
            // Under steady gravity a frame falls further than the one before by g * t * t. The
            // first round has no earlier fall to compare with.
            EXPECT_NEAR(fall - lastFall, 9.81f * frameTime * frameTime, 0.002f);
        }
        lastFall = fall;
    }
    RunSeconds(6);
    EXPECT_TRUE(IsNear(PositionOf("Box"), {0, 2, 0}, 0.1f));
    EXPECT_TRUE(IsNear(PositionOf("Table"), {20, 3, 0}, 0.1f));
    // Two blocks of equal volume, at x = 20 and 24, balance at 22.
    EXPECT_NEAR(Find<Rigidbody>("Table").WorldCenterOfMass().x, 22, 0.1f);
    // The box has to be asleep here, or the next part would not show that it wakes.
    EXPECT_TRUE(Find<Rigidbody>("Box").IsSleeping());

    Destroy(Find("Leg"));
    Find("Floor").GetTransform().SetPosition({0, -4, 0});
    RunSeconds(3);
    // The floor is 2 thick, so its top is now at -3 and the box's middle comes to rest 2 above
    // that.
    EXPECT_NEAR(PositionOf("Box").y, -1, 0.1f);
    // Without the leg the centre of mass moves back to the middle of the remaining block, 1 below
    // the table.
    EXPECT_TRUE(IsNear(Find<Rigidbody>("Table").WorldCenterOfMass(), PositionOf("Table") + Vector3::Down, 0.05f));

    LoadSceneText("[]");
    EXPECT_EQ(Physics::BodyCount() + Physics::ColliderCount(), 0);
}

TEST_F(Rigidbodies, EachForceModeScalesByMassAndTimeAsItShould) {
    // The ball's moment of inertia is 2/5 * 5 * 1.
    const std::tuple<ForceMode, float, float> rows[] = {{ForceMode::Force, 0.02f / 5, 0.02f / 2},
                                                        {ForceMode::Acceleration, 0.02f, 0.02f},
                                                        {ForceMode::Impulse, 1.0f / 5, 1.0f / 2},
                                                        {ForceMode::VelocityChange, 1, 1}};
    for (const auto& [mode, speed, spin] : rows) {
        Rigidbody& body = LoadFloating();
        body.AddForce({3, 0, 0}, mode);
        body.AddTorque({0, 3, 0}, mode);
        // A force that is not finite has to be dropped whole; added in, it would spoil the
        // velocity checked below.
        body.AddForce({Math::Infinity, 0, 0}, mode);
        // A force acts for one step only. If it stayed on for all three frames, the first two rows
        // would come out three times too large.
        RunFrames(3);
        EXPECT_TRUE(IsNear(body.Velocity(), {3 * speed, 0, 0}));
        EXPECT_TRUE(IsNear(body.AngularVelocity(), {0, 3 * spin, 0}));
    }
}

TEST_F(Rigidbodies, OffCentreForcesSpinUpToTheLimitAndExplosionsFade) {
    Rigidbody* body = &LoadFloating();
    body->AddForceAtPosition({0, 0, 100}, {-1, 50, 0}, ForceMode::Impulse);
    RunFrames(1);
    // 100 / 5 is the speed. The push is 1 off the centre, so the spin would be 100 / 2 = 50, but
    // it is held to the limit of 7.
    EXPECT_TRUE(IsNear(body->Velocity(), {0, 0, 20}));
    EXPECT_TRUE(IsNear(body->AngularVelocity(), {0, 7, 0}));

    // The ball's surface is 4 from the blast.
    const std::tuple<float, float, Vector3> rows[] = {
        {8, 0, {5, 0, 0}}, {3, 0, {}}, {0, 0, {10, 0, 0}}, {0, 5, Normalized(Vector3{1, 1, 0}) * 10}};
    // With radius 8 the push is 10 * (1 - 4 / 8) = 5, and a radius of 3 does not reach the
    // surface. A radius of 0 means no fading at all. An upward value of 5 lowers the blast by 5,
    // so the push goes up at 45 degrees.
    for (const auto& [radius, upward, velocity] : rows) {
        body = &LoadFloating();
        body->AddExplosionForce(10, {-5, 50, 0}, radius, upward, ForceMode::VelocityChange);
        EXPECT_TRUE(IsNear(body->Velocity(), velocity));
    }
}

TEST_F(Rigidbodies, ObeyTheirSwitchesAndTheirTransform) {
    Rigidbody& body = LoadFloating();
    body.SetVelocity({1, 2, 3});
    body.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    // Applied 1 above the centre along x, this would both push and turn the ball, and both are
    // frozen.
    body.AddForceAtPosition({9, 0, 0}, {0, 51, 0});
    RunFrames(50);
    EXPECT_TRUE(IsNear(body.Position(), {0, 52, 3}));
    EXPECT_EQ(body.Rotation(), Quaternion::Identity);

    body.GetTransform().SetPosition({10, 30, 0});
    RunFrames(50);
    // Moving the transform carries the body along but leaves its velocity, so it goes on 2 up and
    // 3 forward from the new place.
    EXPECT_TRUE(IsNear(body.Position(), {10, 32, 3}));

    body.SetKinematic(true);
    body.SetUseGravity(true);
    body.AddForce({0, 99, 0}, ForceMode::Impulse);
    body.GetTransform().SetPosition({5, 30, 0});
    RunFrames(50);
    // While kinematic, the body ignores gravity and the impulse and stays where its transform is
    // put.
    EXPECT_TRUE(IsNear(PositionOf("Body"), {5, 30, 0}));

    body.SetKinematic(false);
    RunFrames(50);
    // Neither the old velocity nor the impulse comes back: the body starts from rest and has one
    // second of gravity.
    EXPECT_TRUE(IsNear(body.Velocity(), Physics::Gravity));
    EXPECT_EQ(body.Position().x, 5);
}

TEST_F(Rigidbodies, MaterialsAndLayersDecideWhatAContactDoes) {
    Load(R"({ "name": "Bouncy", "position": [0, 10, 20], "Rigidbody": {},
              "SphereCollider": { "material": { "bounciness": 0.8 } } },
            { "name": "Rough", "position": [0, 0.5, 0], "Rigidbody": {}, "BoxCollider": {} },
            { "name": "Smooth", "position": [0, 0.5, 9], "Rigidbody": {}, "BoxCollider": { "material": { "friction": 0 } } },
            { "position": [0, 5, 40], "layer": "Butterfly", "BoxCollider": {} },
            { "name": "Passing", "position": [0, 9, 40], "layer": "Player", "Rigidbody": {}, "BoxCollider": {} })");
    Find<Rigidbody>("Rough").SetVelocity({6, 0, 0});
    Find<Rigidbody>("Smooth").SetVelocity({6, 0, 0});
    RunSeconds(2.5f);
    // It falls 9.5 in 1.39 seconds and keeps 0.8 of its speed, which is 0.64 of the height. The
    // way up takes 1.11 seconds, so 2.5 seconds find it at the top.
    EXPECT_NEAR(PositionOf("Bouncy").y, 0.5f + 9.5f * 0.64f, 0.5f);
    // A slide of v * v / (2 * friction * g) with the default friction of 0.6.
    EXPECT_NEAR(PositionOf("Rough").x, 36 / (2 * 0.6f * 9.81f), 0.3f);
    // The two frictions of a contact are averaged: 0 and the floor's 0.6 make 0.3.
    EXPECT_NEAR(PositionOf("Smooth").x, 36 / (2 * 0.3f * 9.81f), 0.3f);
    // It fell through the block at y = 5, because their layers do not collide, and landed on the
    // floor.
    EXPECT_NEAR(PositionOf("Passing").y, 0.5f, 0.1f);
}

TEST_F(Rigidbodies, RideAMovingPlatformInFramesThatAllocateNothing) {
    Load(R"({ "name": "Box", "position": [0, 2, 0], "BoxCollider": { "size": 4 }, "Rigidbody": {} },
            { "name": "Walker", "position": [20, 1.1, 0], "CharacterController": {} },
            { "SphereCollider": { "radius": 50, "isTrigger": true } })");
    Transform& floor = Find("Floor").GetTransform();
    CharacterController& walker = Find<CharacterController>("Walker");
    std::array<Ref<Collider>, 4> found;
    const auto run = [&] {
        for (int frame = 0; frame < 60; ++frame) {
            floor.SetPosition(floor.Position() + Vector3::Forward * 2 * frameTime);
            walker.Move({0.1f, -0.1f, 0});
            Physics::SphereCast({0, 20, 0}, 1, Vector3::Down);
            Physics::OverlapSphere({}, 9, found);
            RunFrames(1);
        }
    };
    // The first run lets buffers grow to the size they need; only the second is counted.
    run();
    EXPECT_EQ(AllocationsIn(run), 0u);
    // Both runs together are 120 frames, or 4 seconds at 2 units a second. The tolerance covers
    // the slide before friction brings the box up to speed.
    EXPECT_NEAR(PositionOf("Box").z, 8, 0.6f);
}

}  // namespace
