/*
 * Moves a capsule character through small physics scenes and checks where she comes to rest. Load
 * puts her on a floor whose top is at y = 0, with the objects a test adds. Run then plays the part
 * of the game: each frame it adds gravity to the fall speed and passes the sum to Move. Tests that
 * need one exact move call Move themselves, and Teleport sets up awkward starts. Most expected
 * positions follow from her radius, her height and the gap she keeps from surfaces.
 */
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

// The gap left between her capsule and whatever she touches, so standing on the floor means y =
// 0.08.
constexpr float Skin = 0.08f;
// How far her axis stays from a wall: her radius of 2 and the gap.
constexpr float Reach = 2 + Skin;

class Character : public EngineTest {
protected:
    /// She stands at the origin, on a floor, among these objects.
    void Load(const std::string& objects = "{}") {
        // The capsule's centre is half its height above the origin, so her position is that of her
        // feet. The text ends in a comma, so objects must hold at least one object, if only {}.
        LoadSceneText(R"([{ "name": "Floor", "position": [0, -1, 0], "BoxCollider": { "size": [600, 2, 600] } },
            { "name": "She", "layer": "Player", "position": [0, 0.08, 0],
              "CharacterController": { "center": [0, 5, 0], "radius": 2, "height": 10, "stepOffset": 1.5 } },)" +
                      objects + "]");
        she = Find<CharacterController>("She");
    }

    /// Runs under gravity, and returns the number of frames spent off the ground.
    int Run(Vector3 velocity, float seconds) {
        int airborne = 0;
        for (int frame = 0; frame < Math::RoundToInt(seconds / frameTime); ++frame) {
            RunFrames(1);
            // The fall speed starts again from zero on the ground, but gravity is still added.
            // That small push down each frame keeps her in contact with the floor.
            fall = (she->IsGrounded() ? 0 : fall) + Physics::Gravity.y * frameTime;
            she->Move((velocity + Vector3::Up * fall) * frameTime);
            airborne += !she->IsGrounded();
        }
        return airborne;
    }

    Vector3 Feet() const { return she->GetTransform().Position(); }
    void Teleport(Vector3 feet) { she->GetTransform().SetPosition(feet); }

    /// A plane that rises toward +z from z = 10.
    static std::string Slope(int degrees) {
        return fmt::format(R"({{ "position": [0, 0, 10], "rotation": [{}, 0, 0], "scale": 200,
                                 "MeshCollider": {{ "mesh": {{ "shape": "Plane" }} }} }})",
                           -degrees);
    }

    /// Rolling hills from y = 5 upward, in cells of 3 units.
    static void AddHills() {
        constexpr int Side = 61;
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        for (int i = 0; i < Side * Side; ++i) {
            // The 61 by 61 points lie 3 apart and run from -90 to 90 on both axes.
            const Vector2 at = Vector2{float(i % Side), float(i / Side)} * 3 - Vector2::One * 90;
            vertices.push_back(FromXZ(at, 10 + 3 * std::sin(at.x / 9) + 2 * std::cos(at.y / 7)));
            // The first column and first row have no cell behind them. Each other point closes one
            // cell with two triangles.
            if (i % Side == 0 || i < Side) continue;
            // For i = 62 the triangles are 0, 61, 62 and 0, 62, 1, the same winding for both.
            indices.insert(indices.end(), {i - Side - 1, i - 1, i, i - Side - 1, i, i - Side});
        }
        SceneObject& hills = SceneObject::Create("Hills");
        Mesh& mesh = Assets::Create<Mesh>(hills);
        mesh.SetVertices(vertices);
        mesh.SetTriangles(indices);
        hills.AddComponent<TerrainCollider>().SetSharedMesh(mesh);
    }

    Ref<CharacterController> she;
    // Kept between calls of Run, so a fall goes on at its speed when a test runs in several parts.
    float fall = 0;
};

TEST_F(Character, LandsFromAnyHeightAndStopsAtCeilings) {
    Load(R"({ "position": [0, 30.5, 0], "BoxCollider": { "size": [20, 1, 20] } })");
    EXPECT_TRUE(she->Move({0, 500, 0}).above);
    // The slab's underside is at 30 and she is 10 high, which leaves her feet at 20 less the gap.
    // A move of 500 must not carry her through.
    EXPECT_NEAR(Feet().y, 20 - Skin, 0.01f);
    EXPECT_FALSE(she->IsGrounded());
    EXPECT_TRUE(she->Move({0, -500, 0}).below);
    EXPECT_TRUE(IsNear(Feet(), {0, Skin, 0}, 0.01f));
}

TEST_F(Character, WalksUpAndDownGentleSlopesAndStandsStillOnThem) {
    for (const int degrees : {10, 30, 44}) {
        SCOPED_TRACE(degrees);
        Load(Slope(degrees));
        EXPECT_EQ(Run({0, 0, 20}, 2), 0);
        const Vector3 top = Feet();
        EXPECT_TRUE(IsNear(Horizontal(top), {0, 0, 40}, 0.05f));
        // She has walked 40 along z, 30 of them past the foot of the slope. The centre of her
        // lower sphere lies Reach from the surface at a right angle, so Reach / cos straight above
        // it, and her feet are 2 below that centre.
        EXPECT_NEAR(top.y, 30 * std::tan(degrees * Math::DegToRad) + Reach / Math::CosDeg(degrees) - 2, 0.05f);
        Run({}, 3);
        EXPECT_TRUE(IsNear(Feet(), top, 0.01f));
        EXPECT_EQ(Run({0, 0, -20}, 2), 0);
    }
}

TEST_F(Character, CannotClimbASteepSlopeAndSlidesOffIt) {
    Load(Slope(55));
    Run({10, 0, 20}, 3);
    EXPECT_NEAR(Feet().y, Skin, 0.02f);
    // The slope stops her going forward but must not slow her sideways: 10 a second for 3 seconds.
    EXPECT_NEAR(Feet().x, 30, 0.1f);

    Teleport({0, 20, 20});
    Run({}, 1);
    // Touching a face this steep does not count as standing, so she keeps sliding.
    EXPECT_FALSE(she->IsGrounded());
    Run({}, 4);
    EXPECT_NEAR(Feet().y, Skin, 0.02f);
}

TEST_F(Character, StepsOntoLowLedgesOnly) {
    for (const auto& [radius, speed] : {std::pair{2.0f, 1.0f}, {2, 20}, {0.7f, 1}, {0.7f, 20}}) {
        for (const float height : {0.3f, 1.0f, 1.45f, 1.6f, 4.0f}) {
            SCOPED_TRACE(fmt::format("radius {}, speed {}, height {}", radius, speed, height));
            // The box is centred at y = 0, so twice the height puts its top at the height wanted.
            // Its front is at z = 5.
            Load(fmt::format(R"({{ "position": [0, 0, 25], "BoxCollider": {{ "size": [40, {}, 40] }} }})", 2 * height));
            she->SetRadius(radius);
            EXPECT_EQ(Run({0, 0, speed}, 10 / speed), 0);
            // The step offset is 1.5, so 1.45 is climbed and 1.6 stops her on the floor.
            EXPECT_NEAR(Feet().y, (height < 1.5f ? height : 0) + Skin, 0.02f);
            EXPECT_EQ(she->Collisions().sides, height > 1.5f);
            if (height < 1.5f) {
                EXPECT_NEAR(Feet().z, 10, 0.1f);
            }
        }
    }
}

TEST_F(Character, SlidesAlongWallsAndRestsInCorners) {
    Load(R"({ "position": [0, 0, 10], "scale": [400, 400, 1], "MeshCollider": { "mesh": { "shape": "Quad" } } },
            { "position": [60, 0, 10], "rotation": -40, "BoxCollider": { "size": [200, 50, 1] } })");
    Run({10, 0, 20}, 2);
    // The wall takes away the forward part only, so x still gets its full 10 a second.
    EXPECT_TRUE(IsNear(Feet(), {20, Skin, 10 - Reach}, 0.02f));
    Run({20, 0, 5}, 3);
    const Vector3 corner = Feet();
    EXPECT_NEAR(corner.z, 10 - Reach, 0.02f);
    // Pushing on into the corner frame by frame must not make her tremble or creep.
    for (int frame = 0; frame < 10; ++frame) {
        Run({20, 0, 5}, frameTime);
        EXPECT_TRUE(IsNear(Feet(), corner, 0.005f));
    }

    Teleport({0, Skin, 90});
    she->Move({0, 0, -300});
    // From behind, the same flat wall stops her too, even in a single move of 300.
    EXPECT_NEAR(Feet().z, 10 + Reach, 0.02f);
}

TEST_F(Character, PassesTriggersAndIgnoredLayersButNotRoundThings) {
    Load(R"({ "position": [0, 5, 10], "BoxCollider": { "size": 9, "isTrigger": true } },
            { "position": [0, 5, 20], "layer": "Butterfly", "BoxCollider": { "size": 9 } },
            { "position": [0, 5, 40], "CapsuleCollider": { "radius": 3, "height": 12 } })");
    Run({0, 0, 20}, 3);
    // Unhindered she would cover 60. The trigger and the Butterfly box let her through, and the
    // capsule's near side is at 40 - 3 = 37.
    EXPECT_TRUE(IsNear(Feet(), {0, Skin, 37 - Reach}, 0.02f));
}

TEST_F(Character, GetsOutOfWhatItStartsIn) {
    Load(R"({ "position": [0, 0, 150], "BoxCollider": { "size": [40, 90, 40] } })");
    AddHills();
    // Each row is a start and where she must end up: below the floor, too close to the box, and
    // well inside it, where the side at x = 20 is the nearest way out.
    const std::pair<Vector3, Vector3> rows[] = {{{120, -1, 0}, {120, Skin, 0}},
                                                {{21, Skin, 150}, {20 + Reach, Skin, 150}},
                                                {{14, 20, 150}, {20 + Reach, 20, 150}}};
    for (const auto& [stuck, free] : rows) {
        Teleport(stuck);
        // A move of nothing is enough to push her out.
        she->Move({});
        EXPECT_TRUE(IsNear(Feet(), free, 0.1f));
    }
    Teleport({0, 5, 0});
    she->Move({});
    // She starts beneath the hills, whose surface at the origin is 10 + 0 + 2 = 12, and is lifted
    // onto it.
    EXPECT_NEAR(Feet().y, 12, 0.3f);
}

TEST_F(Character, CrossesHillsAtFullSpeedWithoutLeavingTheGround) {
    Load();
    AddHills();
    Teleport({0, 15, 0});
    Run({}, 2);
    Random random(1);
    for (int leg = 0; leg < 60; ++leg) {
        const Vector3 start = Feet();
        // Targets lie within 60 of the centre and a leg is 20 long, so she gets no further out
        // than 80 and stays on the hills, which reach 90.
        const Vector3 way = Normalized(FromXZ(random.InsideUnitCircle() * 60) - Horizontal(start));
        EXPECT_EQ(Run(way * 20, 1), 0);
        // Slopes must not cost her any horizontal speed.
        EXPECT_TRUE(IsNear(Horizontal(Feet() - start), way * 20, 0.05f));
    }
}

TEST_F(Character, NeverEndsAMoveInsideClutter) {
    Load();
    Random random(2);
    for (int i = 0; i < 120; ++i) {
        SceneObject& block = SceneObject::Create("Block");
        block.GetTransform().SetLocalPose(
            FromXZ(random.InsideUnitCircle() * 70, random.Range(-2, 9)),
            Quaternion::Euler(random.Range(0, 360), random.Range(0, 360), random.Range(0, 360)),
            Vector3::One + Abs(random.InsideUnitSphere()) * 12);
        if (i % 4) block.AddComponent<BoxCollider>();
        else block.AddComponent<CapsuleCollider>();
    }
    Teleport({0, 60, 0});
    float travelled = 0;
    for (int leg = 0; leg < 400; ++leg) {
        const Vector3 way = Normalized(FromXZ(random.InsideUnitCircle() * 70, random.Range(-30, 40)) - Feet());
        for (int move = 0; move < 10; ++move) {
            const Vector3 before = Feet();
            she->Move(way);
            travelled += Distance(Feet(), before);
            std::vector<RaycastHit> touched;
            // This is her capsule without the gap: spheres of radius 2 at 2 and 8 above her feet.
            // She is on the Player layer, so a mask of layer 0 does not find herself.
            Physics::CapsuleCastAll(Feet() + Vector3::Up * 2, Feet() + Vector3::Up * 8, 2, Vector3::Up, touched, 1e-3f,
                                    LayerMask::Of(0));
            ASSERT_TRUE(touched.empty()) << "leg " << leg;
            // A move asks for 1 unit. Being pushed out of a block may add to that, but a jump of 3
            // is an error.
            ASSERT_LT(Distance(Feet(), before), 3) << "leg " << leg;
        }
    }
    // Out of 4000 units asked for, this shows that she was not stuck for most of the test.
    EXPECT_GT(travelled, 2000);
}

TEST_F(Character, RidesPlatformsAndStandsOnLooseBodies) {
    Load(R"({ "name": "Crate", "position": [0, 2, 50], "BoxCollider": { "size": 4 }, "Rigidbody": {} })");
    Teleport({0, 6, 50});
    Run({}, 4);
    EXPECT_TRUE(IsNear(Feet(), {0, 4 + Skin, 50}, 0.05f));
    // The loose crate has to stay put under her weight.
    EXPECT_TRUE(IsNear(Find<Rigidbody>("Crate").Position(), {0, 2, 50}, 0.05f));

    Find<Rigidbody>("Crate").SetKinematic(true);
    Transform& platform = Find("Crate").GetTransform();
    // First up and sideways, then down and sideways. The sinking platform is the harder one, since
    // she must follow it without a frame in the air.
    for (const Vector3 step : {Vector3{0.3f, 0.4f, 0}, {0, -0.3f, 0.2f}}) {
        for (int frame = 0; frame < 30; ++frame) {
            platform.SetPosition(platform.Position() + step);
            EXPECT_EQ(Run({}, frameTime), 0);
        }
        // The crate is 4 high, so its top is 2 above its position.
        EXPECT_TRUE(IsNear(Feet(), platform.Position() + Vector3::Up * (2 + Skin), 0.05f));
    }
}

}  // namespace
