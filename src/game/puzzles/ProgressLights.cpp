#include "game/puzzles/ProgressLights.h"

#include <algorithm>

#include "engine/audio/SoundEmitter.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/types/TypeBuilder.h"

using namespace engine;

void ProgressLights::Describe(TypeBuilder<ProgressLights>& type) {
    type.Field("when", &ProgressLights::when);
    type.Field("spacing", &ProgressLights::spacing).AtLeast(0);
    type.Field("lighting", &ProgressLights::lighting);
    type.Field("growFrom", &ProgressLights::growFrom).AtLeast(1);
    type.Field("mostGrowth", &ProgressLights::mostGrowth).AtLeast(1);
    type.Field("fitWithin", &ProgressLights::fitWithin).AtLeast(0);
    type.Property("Held", &ProgressLights::Held);
}

void ProgressLights::OnStart() {
    Transform& row = GetTransform();
    size = row.LocalScale();
    if (row.ChildCount() == 0) return Log::Error("ProgressLights on {} has no light to copy", Owner().Path());
    Transform& model = row.Child(0);
    if (when.size() < 2) return model.Owner().SetActive(false);

    const int count = CountOf(when);
    const Vector3 middle = model.LocalPosition();
    for (int i = 0; i < count; ++i) {
        SceneObject& copy = i == 0 ? model.Owner() : Instantiate(model.Owner(), row);
        const float along = spacing * (i - (count - 1) / 2.0f);
        copy.GetTransform().SetLocalPosition(middle + Vector3::Right * along);
        const Ref<Transform> lit = copy.GetTransform().Find("Lit"), dark = copy.GetTransform().Find("Dark");
        if (!lit || !dark)
            return Log::Error("The light of ProgressLights on {} needs a Lit and a Dark", Owner().Path());
        lights.push_back({lit->Owner(), dark->Owner()});
    }
    for (std::size_t i = 0; i < lights.size(); ++i) Show(lights[i], when[i].Holds());
}

void ProgressLights::OnFrame() {
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const bool on = when[i].Holds();
        if (on == lights[i].on) continue;
        if (on && lighting) lighting->Play();
        Show(lights[i], on);
    }
}

/// After the camera has followed her.
void ProgressLights::OnLateFrame() {
    const Ref<Camera> camera = Camera::Main();
    if (lights.empty() || !camera) return;
    const float distance = Distance(camera->GetTransform().Position(), GetTransform().Position());
    const float width = spacing * CountOf(lights) * size.x;
    const float most = width > 0 ? Math::Min(mostGrowth, fitWithin / width) : mostGrowth;
    const float growth = Math::Clamp(distance / growFrom, 1, Math::Max(most, 1));
    GetTransform().SetLocalScale(size * growth);
}

void ProgressLights::Show(Light& light, bool on) {
    light.on = on;
    light.lit->SetActive(on);
    light.dark->SetActive(!on);
}

Ref<Transform> ProgressLights::LightFor(const SceneObject& thing) const {
    const auto reads = [&](const Condition& condition) {
        const Ref<Object>& target = condition.member.Target();
        const Ref<Component> component = target.As<Component>();
        return target.As<SceneObject>().Get() == &thing || (component && &component->Owner() == &thing);
    };
    for (std::size_t i = 0; i < lights.size(); ++i) {
        if (lights[i].lit && reads(when[i])) return lights[i].lit->GetTransform();
    }
    return nullptr;
}

int ProgressLights::Held() const {
    return static_cast<int>(std::ranges::count_if(lights, [](const Light& light) { return light.on; }));
}
