/*
 * Loads force fields and the bodies around them, runs a few frames and compares velocities, spins,
 * messages and the shared count TSR::ForceApplied with values worked out by hand. The Field tests
 * mostly build their scene from text, where a single frame is one physics step, so a push appears
 * whole in the ball's velocity. The FieldAddOns tests use a workbench scene whose objects are
 * found by name and whose limits and speeds come from that scene. Two tests look at how a field is
 * drawn, through its line and through gizmos in captured pictures.
 */
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/render/Ribbons.h"
#include "game/deformers/NoiseDeformer.h"
#include "game/fields/TSR.h"
#include "harness/Capture.h"
#include "support/Fixtures.h"

using namespace engine;
using namespace Tessarine;

namespace {

class Field : public GameTest {
protected:
    // One frame then covers one fixed physics step, so a field pushes once per frame and the
    // expected velocities need no time factor.
    Field() { frameTime = Time::FixedDelta; }

    /// A field at the origin that changes velocities directly, and a weightless ball of mass 2.
    void Load(const std::string& settings, Vector3 ball = {0, 0, 3}, const std::string& others = "{}") {
        // Braces that belong to the JSON are doubled for fmt. The settings follow a comma and must
        // hold at least one pair; `others` likewise has to be at least an empty object, as it ends
        // the array.
        LoadSceneText(fmt::format(R"([
            {{ "name": "Field", "TSR": {{ "forceMode": "VelocityChange", {} }} }},
            {{ "name": "Ball", "tag": "Small Pieces", "position": [{}, {}, {}],
               "SphereCollider": {{ "material": "@ice" }}, "assets": {{ "ice": {{ "type": "PhysicMaterial" }} }},
               "Rigidbody": {{ "mass": 2, "useGravity": false, "angularDrag": 0 }} }}, {}])",
                                  settings, ball.x, ball.y, ball.z, others));
    }

    // Looked up afresh at each call, because Load replaces the scene and its objects.
    static TSR& TheField() { return Find<TSR>("Field"); }
    static Rigidbody& Ball() { return Find<Rigidbody>("Ball"); }
};

TEST_F(Field, EachShapeReachesWhatItCovers) {
    // A row gives a place that is reached and one that is not. The point (4, 4, 0) is 5.66 from
    // the centre, too far for the sphere, while the box covers its corner at (5, 5, -5). The
    // capsule reaches further forward than back: z = 7.4 is still inside, but -3.6 is not.
    const std::tuple<const char*, Vector3, Vector3> rows[] = {{"Sphere", {0, 5.4f, 0}, {4, 4, 0}},
                                                              {"Box", {5, 5, -5}, {0, 5.6f, 0}},
                                                              {"Capsule", {0, 0, 7.4f}, {0, 2.6f, 3}},
                                                              {"Capsule", {0, 0, -3.4f}, {0, 0, -3.6f}},
                                                              {"Raycast", {0.4f, 0, 5}, {0, 0, 5.6f}}};
    for (const auto& [shape, inside, outside] : rows) {
        for (const Vector3 place : {inside, outside}) {
            Load(fmt::format(R"("shape": "{}")", shape), place);
            RunFrames(1);
            // The bool compares as 1 or 0, so a ball in reach must be counted exactly once.
            EXPECT_EQ(TSR::ForceApplied, place == inside) << shape;
            EXPECT_EQ(Ball().Velocity() != Vector3::Zero, place == inside) << shape;
        }
    }
}

TEST_F(Field, EachForceTypeFollowsItsLaw) {
    struct Row {
        const char* settings;
        // Rows that leave out the spin expect none.
        Vector3 ball, velocity, spin;
    };
    // Force grows with the distance, so -2 at 3 units gives -6, unless it is projected forward or
    // cast as a ray, where it is the plain power. Attraction fits power times mass over the
    // squared distance: -8 * 2 / 16 = -1. In the last row the ball sits on the field's centre,
    // where the distance is 0 and no push may result.
    const Row rows[] = {
        {R"("forceType": "Force", "forcePower": -2)", {0, 3, 0}, {0, -6, 0}},
        {R"("forceType": "Force", "forcePower": 2, "projectForward": true)", {0, 3, 0}, {0, 0, 2}},
        {R"("forceType": "Force", "forcePower": 2, "shape": "Raycast")", {0.3f, 0, 3}, {0, 0, 2}},
        // The ball's moment of inertia is a tenth of its mass.
        {R"("forcePower": 0.2, "projectForward": true)", {3, 0, 0}, {0, 0, 0.2f}, {0, 6, 0}},
        {R"("forceType": "Torque", "forceTypeProperties": { "torqueMaxAngularVelocity": 9 })", {}, {}, {9, 0, 0}},
        {R"("forceType": "ExplosionForce")", {3, 0, 0}, {5, 0, 0}},
        {R"("forceType": "GravitationalAttraction", "forcePower": -8)", {4, 0, 0}, {-1, 0, 0}},
        {R"("forceType": "GravitationalAttraction")", {}, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.settings);
        Load(row.settings, row.ball);
        RunFrames(1);
        EXPECT_TRUE(IsNear(Ball().Velocity(), row.velocity));
        // The fourth row pushes at the field's position, 3 units from the ball. The lever gives 3
        // * 0.2 = 0.6, and dividing by the inertia factor of 0.1 makes a spin of 6. The torque row
        // ends at its maximum of 9.
        EXPECT_TRUE(IsNear(Ball().AngularVelocity(), row.spin));
    }

    Load(R"("forceType": "Force", "forcePower": 1, "velocityDamping": 0.25)");
    Ball().SetVelocity({4, 0, 0});
    RunFrames(1);
    // Damping comes before the push: 4 * (1 - 0.25) = 3 along x, and the full push of 3 along z.
    // The other order would leave 2.25 along z.
    EXPECT_TRUE(IsNear(Ball().Velocity(), {3, 0, 3}));
}

TEST_F(Field, ForcesCanStartAtTheNearestCollider) {
    const std::string slabs = R"({ "name": "Near", "position": [0, -5, 0], "BoxCollider": { "size": [50, 2, 50] } },
                                 { "name": "Far", "position": [0, 9, 0], "BoxCollider": { "size": [50, 2, 50] } })";
    const auto pushWith = [&](bool fromSurface, std::initializer_list<const char*> switchedOff) {
        // The far slab is listed first and a null entry follows, so the nearest must be chosen by
        // distance, and the gap must be passed over.
        Load(R"("forceType": "Force", "forcePower": 1, "forcePositionProperties": { "forcePosition": "ClosestCollider",
                "closestColliders": ["Far", null, "Near"], "heightOffset": 1 })",
             {0, 0, 3}, slabs);
        TheField()._forcePositionProperties.UseEffectedClosestPoint = fromSurface;
        for (const char* name : switchedOff) Find(name).SetActive(false);
        RunFrames(1);
        return Ball().Velocity();
    };
    // The top of the near slab is at y = -4, and the height offset lifts the starting point to -3,
    // straight below the ball. The distance of 3 gives a push of 3 upwards.
    EXPECT_TRUE(IsNear(pushWith(false, {}), {0, 3, 0}));
    // Measured from the ball's surface, its radius of 0.5 shortens the distance to 2.5.
    EXPECT_TRUE(IsNear(pushWith(true, {}), {0, 2.5f, 0}));
    // With the near slab off, the far one counts. Its underside is at 8, the offset moves the
    // point to 7, and the ball is pushed down.
    EXPECT_TRUE(IsNear(pushWith(false, {"Near"}), {0, -7, 0}));
    EXPECT_EQ(pushWith(false, {"Near", "Far"}), Vector3::Zero);
}

TEST_F(Field, TheFirstMatchingFilterDecides) {
    // Together the rows fix the precedence: a sceneObjectFilter entry beats a tag, and a tag beats
    // bounds and layer mask, whatever order the settings are written in. Tags must match whole, so
    // "Small" does not catch "Small Pieces". A material entry that names no material matches
    // nothing.
    const std::pair<const char*, int> rows[] = {
        {R"("layerMaskFilter": ["Ground"])", 0},
        {R"("layerMaskFilter": [], "tagFilter": [["DontEffect", "Small"], ["Effect", "Small Pieces"]])", 1},
        {R"("tagFilter": [["Effect", "Small Pieces"]], "sceneObjectFilter": [["DontEffect", "Ball"]])", 0},
        {R"("boundsFilter": [["DontEffect", "Zone"]])", 0},
        {R"("boundsFilter": [["DontEffect", "Zone"]], "tagFilter": [["Effect", "Small Pieces"]])", 1},
        {R"("physicMaterialFilter": [["DontEffect", {}]])", 1}};
    for (const auto& [filters, pushes] : rows) {
        Load(fmt::format(R"("filterProperties": {{ {} }})", filters), {0, 0, 3},
             R"({ "name": "Zone", "BoxCollider": { "size": 8, "isTrigger": true } })");
        RunFrames(1);
        EXPECT_EQ(TSR::ForceApplied, pushes) << filters;
    }
    // The scene of the last row is still loaded, and its empty entry now gets the ball's own
    // material. The ball goes back to the centre, so a count of 0 is due to the filter and not to
    // distance.
    TheField()._filterProperties._physicMaterialFilter[0]._physicMaterial = Find<Collider>("Ball").SharedMaterial();
    Ball().GetTransform().SetPosition({});
    RunFrames(1);
    EXPECT_EQ(TSR::ForceApplied, 0);
}

struct Receiver : Component {
    std::vector<std::string> senders;

    // Registers the method under its name, by which the field's message finds it.
    static void Describe(TypeBuilder<Receiver>& type) { type.Method("OnApplyTSR", &Receiver::OnApplyTSR); }
    void OnApplyTSR(Ref<Object> sender) { senders.push_back(sender->Name()); }
};

TEST_F(Field, CountsAndAnnouncesEveryPush) {
    Load(R"("forcePower": 0.001, "eventProperties": { "enableSendMessage": true })", {0, 0, 3}, R"(
        { "name": "Fixed", "position": [0, 3, 0], "BoxCollider": {}, "Rigidbody": { "isKinematic": true } },
        { "position": [3, 0, 0], "BoxCollider": {}, "SphereCollider": {}, "CapsuleCollider": { "isTrigger": true },
          "Rigidbody": {} },
        { "tag": "Waypoint", "children": [{ "name": "Flag" }] })");
    const Receiver &fixed = Find("Fixed").AddComponent<Receiver>(), &flag = Find("Flag").AddComponent<Receiver>();
    RunFrames(1);
    EXPECT_EQ(TSR::ForceApplied, 3);
    // The kinematic body is told of the field too, although forces do not move it.
    EXPECT_EQ(fixed.senders, std::vector<std::string>{"Field"});
    EXPECT_TRUE(flag.senders.empty());

    TheField()._memoryProperties = {.NonAllocPhysics = true, .ColliderBuffer = 1};
    // Called by hand once the memory settings have changed. With room for one collider in the
    // buffer, the count falls from 3 to 1.
    TheField().OnCreate();
    RunFrames(1);
    EXPECT_EQ(TSR::ForceApplied, 1);

    TheField()._shape = Shape::Raycast;
    RunFrames(1);
    // For a ray the message also goes to the child of the object tagged "Waypoint", and it names
    // the ball that was hit as the sender. The sphere before it left this list empty.
    EXPECT_EQ(flag.senders, std::vector<std::string>{"Ball"});

    TheField().ForcePower = 0;
    Destroy(Find("Ball"));
    RunFrames(2);
    EXPECT_EQ(TSR::ForceApplied, 1);
}

TEST_F(Field, StartsADeformationAndStopsItWhenThePowerGoes) {
    for (const float strength : {1.0f, 0.0f}) {
        // A power this small hardly moves the ball, so it stays in reach for the five frames.
        Load(R"("forceType": "Force", "forcePower": 0.001)");
        auto& deformer = Find("Ball").AddComponent<MeshShaping::Deformers::NoiseDeformer>();
        deformer.finalGlobalMagnitude = strength;
        deformer.timeToStopDeformarion = 0.25f;
        RunFrames(5);
        EXPECT_EQ(deformer.globalMagnitude, strength);

        logLines.clear();
        TheField().ForcePower = 0;
        RunFrames(1);
        // One stopping step takes 0.25 off a strength of 1. A strength of 0 stays at 0, yet the
        // stop is still logged, and once.
        EXPECT_EQ(deformer.globalMagnitude, 0.75f * strength);
        EXPECT_EQ(logLines, std::vector<std::string>{"STOP DEFORMATION"});
    }
}

TEST_F(Field, HoldsItsPlaceAndDrawsItsReachInTheColourOfItsPower) {
    LoadSceneText("[]");
    TSR& field = *TSR::CreateTSR().GetComponent<TSR>();
    field._transformProperties = {
        .OverridePosition = true, .PositionValue = {1, 2, 3}, .OverrideRotation = true, .RotationValue = {0, 90, 0}};
    field._drawGravityProperties.DrawGravityForce = true;
    // The same field takes on the rows in turn, so its line must be rebuilt with a new number of
    // points. Turned by 90 degrees about y, forward is +x, and the capsule and the ray end 5 units
    // on, at 1 + 5 = 6. Green stands for positive power, red for negative and white for 0.
    const std::tuple<Shape, float, std::size_t, Vector3, Color> rows[] = {
        {Shape::Sphere, 1, 12, {1, 2, 3}, Color::Green},
        {Shape::Box, 0, 12, {1, 2, 3}, Color::White},
        {Shape::Capsule, -3, 17, {6, 2, 3}, Color::Red},
        {Shape::Raycast, 1, 2, {6, 2, 3}, Color::Green}};
    for (const auto& [shape, power, count, last, color] : rows) {
        field._shape = shape;
        field.ForcePower = power;
        RunFrames(1);
        const LineRenderer& line = Find<LineRenderer>("Tessarine_LineDisplay");
        // An assertion that ends the test, because the next line reads the last point and needs
        // one to exist.
        ASSERT_EQ(line.positions.size(), count);
        EXPECT_TRUE(IsNear(line.positions.back(), last));
        EXPECT_EQ(line.SharedMaterial()->MainColor(), color);
    }
    field.Enable = false;
    RunFrames(1);
    // A disabled field takes its line object away and leaves no child behind.
    EXPECT_EQ(field.GetTransform().ChildCount(), 0);
}

class FieldAddOns : public GameTest {
protected:
    FieldAddOns() { LoadSceneFile("workbench/fields.json"); }
};

TEST_F(FieldAddOns, PushedBodiesFloatForAWhileAndTurnASideToTheCentre) {
    RunSeconds(6);
    EXPECT_TRUE(IsNear(Find("Aligned").GetTransform().Up(), Vector3::Right, 0.02f));
    // Compared exactly: without gravity the body must not have sunk at all in six seconds.
    EXPECT_TRUE(Find<Rigidbody>("Floater").Position().y == 20);

    Find<TSR>("Weightless").Enable = false;
    RunSeconds(0.9f);
    // Gravity does not return together with the field's end. It is still off after 0.9 s, and
    // within the next second the body has dropped more than 2 units.
    EXPECT_FALSE(Find<Rigidbody>("Floater").UseGravity());
    RunSeconds(1);
    EXPECT_LT(Find<Rigidbody>("Floater").Position().y, 18);
}

TEST_F(FieldAddOns, APulseTurnsJustBeyondItsLimits) {
    Bounds sphere = Bounds::Empty(), box = Bounds::Empty();
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        sphere.Encapsulate(Vector3::One * Find<TSR>("Pulsing Sphere").Size);
        box.Encapsulate(Find<TSR>("Pulsing Box").BoxSize);
    }
    // The pulses run between set limits and turn on the frame after passing one. They must
    // therefore go beyond, but by less than one frame at 10 units per second, with a little room
    // for rounding.
    for (const float beyond : {sphere.max.x - 5, 1 - sphere.min.x, box.max.x - 5, box.max.y - 9, 1 - box.min.z}) {
        EXPECT_GT(beyond, 0);
        EXPECT_LT(beyond, 10 * frameTime + 1e-3f);
    }
}

TEST_F(FieldAddOns, RaysSizeSwitchAndPowerTheirFields) {
    // Lowering the floor by 3 makes the size grow by 3, from 7 to 10. At -9 it would be 16 but
    // stops at 11; there the tripwire's field is enabled and the hover power is 0.
    const std::tuple<float, float, bool, float> rows[] = {{0, 7, false, 15}, {-3, 10, false, -15}, {-9, 11, true, 0}};
    for (const auto& [floorTop, size, enabled, power] : rows) {
        // The floor's position is its middle, 1 below its top.
        Find("Floor").GetTransform().SetPosition({100, floorTop - 1, 0});
        RunFrames(1);
        EXPECT_TRUE(IsNear(Find<TSR>("Sizer").BoxSize, {5, size, size}));
        EXPECT_EQ(Find<TSR>("Tripwire").Enable, enabled);
        EXPECT_NEAR(Find<TSR>("Hover").ForcePower, power, 1e-3f);
    }
}

TEST_F(FieldAddOns, GizmosShowAFieldInTheColourOfItsPower) {
    TSR& box = Find<TSR>("Pulsing Box");
    for (const float power : {10.0f, -10.0f, 0.0f}) {
        box.ForcePower = power;
        Gizmos::SetShown(false);
        const Color hidden = Capture(*this).AtWorld({102, 22, 0});
        Gizmos::SetShown(true);
        const Color shown = Capture(*this).AtWorld({102, 22, 0});
        // The difference between the two captures at one point leaves the gizmo's own colour, free
        // of the background. At power 0 neither green nor red may dominate.
        const Color gain{shown.r - hidden.r, shown.g - hidden.g, shown.b - hidden.b};
        EXPECT_GT(Luminance(gain), 0.01f) << power;
        EXPECT_EQ(gain.g > 2 * gain.r, power > 0) << power;
        EXPECT_EQ(gain.r > 2 * gain.g, power < 0) << power;
    }
}

}  // namespace
