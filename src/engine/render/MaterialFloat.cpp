/*
 * Gathers the material instances of the renderers once, in `OnCreate`, then writes one named float
 * to all of them and reads it back from the first.
 */
#include "engine/render/MaterialFloat.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void MaterialFloat::Describe(TypeBuilder<MaterialFloat>& type) {
    type.Field("property", &MaterialFloat::property);
    type.Property("value", &MaterialFloat::GetValue, &MaterialFloat::SetValue);
}

void MaterialFloat::OnCreate() {
    for (const Ref<Renderer>& renderer : Owner().GetComponentsInChildren<Renderer>(true)) {
        // The list is not refreshed, so renderers added afterwards are not driven.
        const auto own = renderer->MaterialInstances();
        driven.insert(driven.end(), own.begin(), own.end());
    }
}

// Reads as 0 when there is no material.
float MaterialFloat::GetValue() const { return driven.empty() ? 0 : driven.front()->GetFloat(property); }

void MaterialFloat::SetValue(float value) {
    for (const Ref<Material>& material : driven) material->SetFloat(property, value);
}

}  // namespace engine
