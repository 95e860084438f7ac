/*
 * Moves vertices by a noise sample and lets singing, StartDeformer and the stop steps raise or
 * lower globalMagnitude, the strength behind it. PreModify turns the fields into a noise and a
 * mapping, and Snapshot copies both into a Displacement. A run works on that copy alone, so the
 * fields may change on the main thread meanwhile.
 */
#include "game/deformers/NoiseDeformer.h"

#include "engine/input/InputPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/input/MappedConsts.h"

using namespace engine;

namespace MeshShaping::Deformers {
namespace {

constexpr float StartStep = 0.01f, SingingStep = 0.1f;

}  // namespace

struct NoiseDeformer::Displacement : Deformation {
    NoiseMapping mapping;
    Noise noise;

    MeshData Modify(MeshData meshData, const TransformData& transformData, const Bounds&) override {
        if (mapping._magnitude == Vector3::Zero) return meshData;
        for (int i = 0; i < meshData.Size(); ++i) {
            Vector3& vertex = meshData.vertices[i];
            // Sampled where earlier deformers have left the vertex, while the normals and tangents
            // are those of the undeformed mesh.
            const float sample = noise.At(mapping.CalculateSampleCoordinate(vertex, transformData));
            vertex = mapping.TransformNoise(sample, vertex, At(meshData.normals, i), XYZ(At(meshData.tangents, i)));
        }
        return meshData;
    }
};

void NoiseDeformer::Describe(TypeBuilder<NoiseDeformer>& type) {
    type.Base<NoiseDeformerComponent>();
    type.Field("noiseType", &NoiseDeformer::noiseType);
    type.Field("interp", &NoiseDeformer::interp);
    type.Field("frequency", &NoiseDeformer::frequency);
    type.Field("octaves", &NoiseDeformer::octaves).Range(1, Noise::MaxOctaves);
    type.Field("lacunarity", &NoiseDeformer::lacunarity);
    type.Field("gain", &NoiseDeformer::gain);
    type.Field("finalGlobalMagnitude", &NoiseDeformer::finalGlobalMagnitude);
    type.Field("timeToStopDeformarion", &NoiseDeformer::timeToStopDeformarion);
    type.Field("_stopDeformer", &NoiseDeformer::_stopDeformer);
    type.Field("easyIn", &NoiseDeformer::easyIn);
    type.Field("maxGlobalMagnitude", &NoiseDeformer::maxGlobalMagnitude);
    type.Method("StartDeformer", &NoiseDeformer::StartDeformer);
    // Called by name, this is the plain step, not the routine of the same name.
    type.Method("StopDeformer", &NoiseDeformer::StopStep);
}

void NoiseDeformer::OnStart() {
    if (!player) player = InputPlayer::Find(MappedConsts::Player::Player0);
}

// The strength goes up or down by a fixed step per call, whatever the frame time. The timer
// advances only in calls that raise it.
void NoiseDeformer::OnTriggerStay(Collider& other) {
    if (!Owner().HasTag("LightBulbFlame") || !other.Owner().HasTag("Player")) return;
    if (!PlayerIsSinging()) {
        if (globalMagnitude > 0) globalMagnitude -= SingingStep;
        return;
    }
    Log::Info("Can deform the 'flame'");
    if (globalMagnitude >= maxGlobalMagnitude) return;
    timer += Time::Delta();
    Log::Info("{}", easyIn.Evaluate(timer));
    globalMagnitude += SingingStep;
}

bool NoiseDeformer::PlayerIsSinging() const {
    return player && (player->GetAxis("Singing Horizontal") != 0 || player->GetAxis("Singing Vertical") != 0);
}

void NoiseDeformer::PreModify() {
    NoiseDeformerComponent::PreModify();
    // Rebuilt each time so that changed fields take effect, but with the old seed, which keeps the
    // pattern from jumping.
    noise = {noise.seed, noiseType, interp, frequency, octaves, lacunarity, gain};
}

// Reuses one object between runs. The count is 0 before the first call, 1 when no run holds the
// object, and higher while one does; only in the middle case may it be overwritten.
std::shared_ptr<Deformation> NoiseDeformer::Snapshot() {
    // Runs take and give up their share on the main thread, so the count is exact.
    if (displacement.use_count() != 1) displacement = std::make_shared<Displacement>();
    // Takes just the NoiseMapping part of this component.
    displacement->mapping = *this;
    displacement->noise = noise;
    return displacement;
}

void NoiseDeformer::StartDeformer(float targetMagnitude) {
    // A fixed step per call: reaching 0.5 from zero takes about 50 calls.
    if (targetMagnitude > globalMagnitude) globalMagnitude += StartStep;
}

Routine NoiseDeformer::StopDeformer(bool stopDeformer) {
    StopStep(stopDeformer);
    co_await NextFrame();
}

void NoiseDeformer::StopStep(bool stop) {
    // A step can carry the strength below zero; the next one then sets it to exactly zero.
    if (stop) globalMagnitude = globalMagnitude > 0 ? globalMagnitude - timeToStopDeformarion : 0;
}

}  // namespace MeshShaping::Deformers
