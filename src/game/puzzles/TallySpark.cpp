#include "game/puzzles/TallySpark.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/puzzles/ProgressLights.h"

using namespace engine;

namespace {

/// However near the light, the spark is seen to go.
constexpr float ShortestFlight = 0.5f;

}  // namespace

void TallySpark::Describe(TypeBuilder<TallySpark>& type) {
    type.Field("spark", &TallySpark::spark);
    type.Field("burst", &TallySpark::burst);
    type.Field("arrival", &TallySpark::arrival);
    type.Field("speed", &TallySpark::speed).AtLeast(1);
    type.Field("arc", &TallySpark::arc).Range(0, 1);
}

void TallySpark::OnEnable() {
    if (!spark) return Log::Error("TallySpark on {} has no spark", Owner().Path());
    for (const Ref<ProgressLights>& lights : SceneObject::FindComponents<ProgressLights>()) {
        if (const Ref<Transform> light = lights->LightFor(Owner())) {
            StartRoutine(Fly(light));
            return;
        }
    }
}

/// The spark leaves its trail in the world as it goes, so it is moved and not its particles.
Routine TallySpark::Fly(Ref<Transform> light) {
    // The spark is switched on with this object, and would stop again as it comes alive.
    co_await NextFrame();
    if (!light) co_return;
    Transform& moved = spark->GetTransform();
    const Vector3 from = moved.Position();
    Vector3 to = light->Position();
    const float length = Distance(from, to);
    const float seconds = Math::Max(length / speed, ShortestFlight);
    spark->Play();
    for (float elapsed = 0; elapsed < seconds; elapsed += Time::Delta()) {
        if (light) to = light->Position();
        const float along = Math::SmoothStep(elapsed / seconds);
        moved.SetPosition(Lerp(from, to, along) + Vector3::Up * (std::sin(along * Math::Pi) * arc * length));
        co_await NextFrame();
    }
    if (light) to = light->Position();
    moved.SetPosition(to);
    spark->Stop();
    if (burst) burst->GetTransform().SetPosition(to), burst->Play();
    if (arrival) arrival->Play();
}
