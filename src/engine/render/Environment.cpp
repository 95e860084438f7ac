/*
 * Keeps the enabled environments in the order they were enabled and answers with the newest, so
 * disabling that one hands the scene back to the one before it.
 */
#include "engine/render/Environment.h"

#include "engine/render/Material.h"

namespace engine {
namespace {

std::vector<Ref<Environment>> running;

}  // namespace

void Environment::Describe(TypeBuilder<Environment>& type) {
    type.Field("ambientSky", &Environment::ambientSky);
    type.Field("ambientGround", &Environment::ambientGround);
    type.Field("fogColor", &Environment::fogColor);
    type.Field("fogStart", &Environment::fogStart);
    type.Field("fogEnd", &Environment::fogEnd);
    type.Field("shadowDistance", &Environment::shadowDistance).AtLeast(1);
    type.Field("sky", &Environment::sky);
}

const Atmosphere& Environment::Current() {
    // `fogStart` keeps its default of 80, so an end of 0 is not the greater and there is no fog.
    static const Atmosphere clearAir{.fogEnd = 0};
    if (running.empty()) return clearAir;
    return *running.back();
}

void Environment::OnEnable() { running.emplace_back(this); }
void Environment::OnDisable() { std::erase(running, this); }

}  // namespace engine
