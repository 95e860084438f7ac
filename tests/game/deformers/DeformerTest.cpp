/*
 * Puts deformers on small meshes and compares the mesh on show with the undeformed one, in instant
 * mode and with runs on worker threads. ScriptedDeformer lets a test decide what happens to a
 * vertex, which makes order, failures and stuck workers repeatable. A run works on snapshots of
 * the deformers, so the scene may change while it is under way. Step waits for the thread pool
 * before a frame and RunFrames does not, and the async tests depend on that difference.
 */
#include <gmock/gmock.h>

#include <future>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/platform/ThreadPool.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/deformers/MeshDeformer.h"
#include "game/deformers/NoiseDeformer.h"
#include "game/deformers/Trig.h"
#include "harness/Devices.h"
#include "support/Fixtures.h"

using namespace engine;
using namespace MeshShaping;
using Deformers::NoiseDeformer;

namespace {

/// Does to each vertex whatever a test says.
class ScriptedDeformer : public DeformerComponent {
public:
    struct Script : Deformation {
        std::function<void(Vector3&)> move;

        // Works on its own copy of the mesh data and may run on a worker thread, so a script must
        // not touch the scene.
        MeshData Modify(MeshData meshData, const TransformData&, const Bounds&) override {
            std::ranges::for_each(meshData.vertices, move);
            return meshData;
        }
    };

    Script script;
    // Counts the calls of PostModify. One also comes for a run that began before this deformer was
    // added, so the count can be 1 although the script has not finished once.
    int applied = 0;

    // Copies the script, so a run keeps its own function even when a test changes the component or
    // destroys it meanwhile.
    std::shared_ptr<Deformation> Snapshot() override { return std::make_shared<Script>(script); }
    void PostModify() override { ++applied; }
};

class Deformer : public GameTest {
protected:
    DeformerComponentManager& LoadBox(UpdateMode mode) {
        LoadSceneText(
            R"([{ "name": "Box", "MeshRenderer": { "mesh": "meshes/box" }, "DeformerComponentManager": {} }])");
        RunFrames(1);
        auto& manager = Find<DeformerComponentManager>("Box");
        manager.updateMode = mode;
        // In async mode this frame starts a run that has no deformers yet. The wait below lets it
        // finish, but its result is still to be collected by the next frame.
        Step();
        ThreadPool::WaitUntilIdle();
        return manager;
    }

    static ScriptedDeformer& Add(std::function<void(Vector3&)> move) {
        auto& deformer = Find("Box").AddComponent<ScriptedDeformer>();
        deformer.script.move = std::move(move);
        return deformer;
    }

    /// Frames in which the workers keep up.
    void Step(int frames = 1) {
        // The wait comes first, so that a run started in the previous frame is ready when this
        // frame looks for it. A run started by the last frame may still be going when Step
        // returns.
        for (int i = 0; i < frames; ++i) ThreadPool::WaitUntilIdle(), RunFrames(1);
    }

    static const Mesh& Shown(std::string_view name = "Box") { return *Find<MeshRenderer>(name).mesh; }
    // The undeformed meshes are centred on the origin, so a lift of 1 shows as a height of 1 here.
    static Vector3 Centre() { return Shown().GetBounds().Center(); }
    static void Lift(Vector3& vertex) { vertex.y += 1; }
};

TEST_F(Deformer, StackRunsInComponentOrderFromTheUndeformedShape) {
    DeformerComponentManager& manager = LoadBox(UpdateMode::UpdateInstant);
    ScriptedDeformer& lift = Add(Lift);
    ScriptedDeformer& triple = Add([](Vector3& vertex) { vertex *= 3; });
    Step(3);
    // Lift and then triple gives (0 + 1) * 3 = 3, and more frames do not change it. If a run went
    // on from the last result, the heights would be 3, 12 and 39.
    EXPECT_TRUE(IsNear(Centre(), {0, 3, 0}));
    // The shared box mesh must stay as it was, since the manager deforms a mesh of its own.
    EXPECT_TRUE(IsNear(Mesh::Of(Mesh::Shape::Box).GetBounds().Center(), {}));

    // Removing and adding puts the lift behind the triple: 0 * 3 + 1 = 1. Once sorting by
    // component order is on, the lift comes first again and the height is 3.
    manager.RemoveDeformer(lift);
    manager.AddDeformer(lift);
    for (auto [sorted, height] : {std::pair{false, 1.0f}, {true, 3.0f}}) {
        manager.autoUpdateDeformerOrder = sorted;
        Step();
        EXPECT_TRUE(IsNear(Centre(), {0, height, 0}));
    }

    DestroyImmediately(triple);
    Step();
    EXPECT_TRUE(IsNear(Centre(), {0, 1, 0}));
    lift.update = false;
    Step();
    EXPECT_TRUE(IsNear(Centre(), {}));
}

TEST_F(Deformer, AsyncResultArrivesNextFramePauseKeepsItAndStopUndoesIt) {
    DeformerComponentManager& manager = LoadBox(UpdateMode::UpdateAsync);
    // The slope along x tilts faces, so the normals change too. It adds as much on one side as it
    // takes on the other, and the centre still rises by 1.
    Add([](Vector3& vertex) { vertex.y += 1 + vertex.x; });
    Step();
    EXPECT_TRUE(IsNear(Centre(), {}));
    int completions = 0;
    manager.onDeformComplete = [&] { ++completions; };
    // One run is already under way. Pausing lets its result arrive, which makes one completion,
    // and starts no further run.
    manager.updateMode = UpdateMode::Pause;
    Step(3);
    EXPECT_TRUE(IsNear(Centre(), {0, 1, 0}));
    EXPECT_EQ(completions, 1);
    const Mesh& box = Mesh::Of(Mesh::Shape::Box);
    EXPECT_NE(Shown().Normals(), box.Normals());

    manager.updateMode = UpdateMode::Stop;
    Step();
    EXPECT_EQ(Shown().Vertices(), box.Vertices());
    EXPECT_EQ(Shown().Normals(), box.Normals());
}

TEST_F(Deformer, AFailedRunIsLoggedAndLeavesNoTrace) {
    for (UpdateMode mode : {UpdateMode::UpdateInstant, UpdateMode::UpdateAsync}) {
        LoadBox(mode);
        Add(Lift);
        // Throws after the lift has already changed the working data. If that data leaked into the
        // next run, the height at the end would be 2 and not 1.
        ScriptedDeformer& faulty = Add([](Vector3&) { throw Error("torn"); });
        Step();
        faulty.update = false;
        Step(2);
        EXPECT_TRUE(TookError({"torn", "Box"}));
        EXPECT_TRUE(IsNear(Centre(), {0, 1, 0}));
    }
}

TEST_F(Deformer, RunsOnAWorkerThatKeepFailingAreLoggedOnce) {
    LoadBox(UpdateMode::UpdateAsync);
    ScriptedDeformer& faulty = Add([](Vector3&) { throw Error("torn"); });
    // The second round must log again, so runs that succeed in between have to re-arm the message.
    // Within a round, six frames of failures give a single entry.
    for (int failures = 0; failures < 2; ++failures) {
        faulty.update = true;
        Step(6);
        EXPECT_EQ(TakeErrors().size(), 1u);
        faulty.update = false;
        Step(3);
        EXPECT_TRUE(TakeErrors().empty());
    }
}

TEST_F(Deformer, FramesGoOnAndTheSceneMayChangeOrGoWhileARunIsStuck) {
    const std::function<void(DeformerComponentManager&)> upsets[] = {
        [](auto& manager) { manager.updateMode = UpdateMode::Stop; },
        [](auto& manager) { manager.RecreateVertexData(), manager.updateMode = UpdateMode::Pause; },
        [](auto& manager) { Destroy(manager.Owner()); },
        [&](auto&) { LoadSceneText("[]"); },
    };
    for (const auto& upset : upsets) {
        DeformerComponentManager& manager = LoadBox(UpdateMode::UpdateAsync);
        std::promise<void> release;
        // The worker blocks at its first vertex until the promise is set. The future is shared
        // because std::function needs a copyable callable, and each snapshot copies it.
        ScriptedDeformer& slow =
            Add([gate = release.get_future().share()](Vector3& vertex) { gate.wait(), Lift(vertex); });
        // Step would wait for the blocked worker and hang here. For the same reason the gate must
        // open before the Step below.
        RunFrames(5);
        EXPECT_EQ(slow.applied, 1) << "only the run from before it was added";
        upset(manager);
        RunFrames(2);
        release.set_value();
        Step(2);
        // In the first two cases the box is still there, and the late result must not appear on
        // it. In the other two the box is gone.
        if (SceneObject::Find("Box")) {
            EXPECT_TRUE(IsNear(Centre(), {}));
        }
    }
}

TEST(NoiseDeformerMapping, MovesAVertexByItsSpace) {
    using enum NoiseSpace;
    // With the vertex (2, 4, 6) and a magnitude of 0.5, Spherical scales by 1 + 0.5 to (3, 6, 9),
    // and abs makes a noise of -1 count as 1. Normal and Tangent move along the vector passed for
    // them, so -1 along up takes y from 4 to 3.5. Local at noise 0 lowers each coordinate by the
    // full 0.5.
    const std::tuple<NoiseSpace, bool, float, Vector3> rows[] = {{Spherical, false, 1, {3, 6, 9}},
                                                                 {Spherical, true, -1, {3, 6, 9}},
                                                                 {Local, false, 0, {1.5f, 3.5f, 5.5f}},
                                                                 {Normal, false, -1, {2, 3.5f, 6}},
                                                                 {Tangent, false, 1, {2.5f, 4, 6}}};
    for (const auto& [space, absolute, noise, expected] : rows) {
        const NoiseMapping mapping{.abs = absolute, ._magnitude = Vector3::One / 2, .space = space};
        EXPECT_TRUE(IsNear(mapping.TransformNoise(noise, {2, 4, 6}, Vector3::Up, Vector3::Right), expected));
    }

    TransformData pose;
    pose.position = {10, 0, 0}, pose.rotation = Quaternion::Euler(0, 90, 0), pose.localScale = {2, 3, 4};
    const NoiseMapping mapping{.usePosition = true, .useRotation = true, .useScale = true, .offset = Vector3::Up};
    // The numbers pin the order down: rotation turns forward into (1, 0, 0), position and offset
    // make it (11, 1, 0), and the scale comes last with (22, 3, 0).
    EXPECT_TRUE(IsNear(mapping.CalculateSampleCoordinate(Vector3::Forward, pose), {22, 3, 0}));
}

TEST_F(Deformer, NoiseScrollsAtZeroFrequencyAndStopsInSteps) {
    LoadBox(UpdateMode::UpdateInstant);
    auto& noise = Find("Box").AddComponent<NoiseDeformer>();
    noise.frequency = 0, noise.speed = {0.003f, 0, 0}, noise.space = NoiseSpace::Tangent;
    noise.globalMagnitude = 0.5f, noise.timeToStopDeformarion = 0.2f, noise._stopDeformer = true;
    // The stop value is taken off once per step and is not a duration: 0.5 falls by 0.2 to 0.3,
    // 0.1 and -0.1. The step after it has passed zero sets it to 0.
    for (float expected : {0.3f, 0.1f, -0.1f, 0.0f}) {
        Step();
        EXPECT_NEAR(noise.globalMagnitude, expected, 1e-5f);
    }
    EXPECT_TRUE(IsNear(noise.speedOffset, {4, 0, 0}));
}

TEST_F(Deformer, WorkbenchMovesEveryMeshButTheFlameThatWaitsForSinging) {
    LoadSceneFile("workbench/deformers");
    Step(2);
    for (const std::string_view name : {"Flame", "Singing Flame", "Blob", "Jelly"}) {
        const std::vector<Vector3> before = Shown(name).Vertices();
        RunFrames(20);  // The workers run free, for the thread sanitiser to watch.
        Step(2);
        // Equality is compared with the name test, so the singing flame must stay unchanged and
        // the other three must move.
        EXPECT_EQ(Shown(name).Vertices() == before, name == "Singing Flame") << name;
        EXPECT_TRUE(std::ranges::all_of(Shown(name).Vertices(), IsFinite)) << name;
    }
    EXPECT_EQ(Find<MeshCollider>("Blob").SharedMesh(), &Shown("Blob"));
}

TEST_F(Deformer, SingingInsideTheFlameFansItUntilSheStops) {
    VirtualPad pad;
    LoadSceneFile("workbench/deformers");
    const auto& flame = Find<NoiseDeformer>("Singing Flame");
    SceneObject& singer = SceneObject::Create("Singer");
    singer.GetTransform().SetPosition(flame.GetTransform().Position());
    singer.AddComponent<CharacterController>();
    // The stick alone is not enough: without the "Player" tag the flame stays at 0.
    pad.SetRightStick({1, 0});
    RunSeconds(0.5f);
    EXPECT_EQ(flame.globalMagnitude, 0);

    singer.SetTag("Player");
    RunSeconds(0.5f);
    EXPECT_NEAR(flame.globalMagnitude, 1, 1e-4f);
    pad.ReleaseAll();
    RunSeconds(0.5f);
    // The fall can overshoot zero by as much as 0.1, and the bound leaves a little room for
    // rounding.
    EXPECT_THAT(flame.globalMagnitude, testing::AllOf(testing::Le(0), testing::Gt(-0.1001f)));
}

TEST_F(Deformer, JellyIsDentedByAPushAndSettles) {
    LoadSceneText(
        R"([{ "name": "Box", "position": [5, 0, 0], "MeshRenderer": { "mesh": "meshes/quad" }, "MeshDeformer": {} }])");
    RunSeconds(0.5f);
    const std::vector<Vector3> rest = Mesh::Of(Mesh::Shape::Quad).Vertices();
    EXPECT_EQ(Shown().Vertices(), rest) << "four vertices are too few to be prodded";

    Find<MeshDeformer>("Box").AddDeformingForce(rest[0] + Vector3{5, 0, 0}, 60);
    RunFrames(1);
    // The push of 60 is halved at the neighbouring corner, and a frame of 1/30 s turns it into a
    // speed of 1. Damping takes 5/30 of that, and one more frame time gives about 0.028 of the
    // edge. The corner at the point of the push has no direction to go and stays.
    const float moved = 60.0f / 2 / 30 * (1 - 5.0f / 30) / 30;
    EXPECT_EQ(Shown().Vertices()[0], rest[0]);
    EXPECT_TRUE(IsNear(Shown().Vertices()[1], rest[1] + (rest[1] - rest[0]) * moved, 1e-5f));
    RunSeconds(4);
    EXPECT_TRUE(IsNear(Shown().Vertices()[1], rest[1], 1e-4f));
}

TEST(DeformerOscillator, GoesOnWithoutAJumpWhenItsFrequencyChanges) {
    MeshShaping::Math::Trig::Sin wave(2, 3);
    // The second argument shifts the phase in units of pi, so 0.5 turns the sine into a cosine.
    EXPECT_NEAR(wave.Solve(5, 0.5f), 2 * std::cos(15.0f), 1e-4f);
    wave.frequency = 7;
    // The phase reached at time 5 is 3 * 5 = 15 and is kept when the frequency becomes 7. One
    // second later it is 15 + 7 = 22, not 7 * 6 = 42.
    EXPECT_NEAR(wave.Solve(5, 0), 2 * std::sin(15.0f), 1e-4f);
    EXPECT_NEAR(wave.Solve(6, 0), 2 * std::sin(22.0f), 1e-4f);
}

}  // namespace
