/*
 * Lists lights while they are enabled, and describes the fields and enum names under which their
 * data is read.
 */
#include "engine/render/Light.h"

namespace engine {
namespace {

std::vector<Ref<Light>> running;

}  // namespace

void Light::Describe(TypeBuilder<Light>& type) {
    type.Field("kind", &Light::kind);
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity).AtLeast(0);
    type.Field("range", &Light::range).AtLeast(0);
    type.Field("shadows", &Light::shadows);
}

void Describe(TypeBuilder<Light::Kind>& type) {
    type.Values({{"Directional", Light::Kind::Directional}, {"Point", Light::Kind::Point}});
}

void Describe(TypeBuilder<Light::Shadows>& type) {
    type.Values({{"None", Light::Shadows::None}, {"Hard", Light::Shadows::Hard}});
}

// A view of the list itself, so enabling or disabling a light while walking it can invalidate the
// span.
std::span<const Ref<Light>> Light::Running() { return running; }

void Light::OnEnable() { running.emplace_back(this); }
void Light::OnDisable() { std::erase(running, this); }

}  // namespace engine
