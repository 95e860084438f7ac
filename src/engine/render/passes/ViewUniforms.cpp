/*
 * ViewUniforms::Of gathers the camera, fog, ambient light, sun and strongest point lights into one
 * block, which Upload hands to the shaders. Shadow values stay zero until ShadowMap::Update fills
 * them in. All uploads share one buffer, so the latest replaces the one before, and a view must be
 * uploaded again after another was used.
 */
#include "engine/render/passes/ViewUniforms.h"

#include <algorithm>

#include "engine/render/Environment.h"
#include "engine/render/gl/Gl.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// A null light with zero importance marks a free slot.
struct Candidate {
    const Light* light = nullptr;
    float importance = 0;
};

Vector3 Rgb(Color color) { return {color.r, color.g, color.b}; }

/// About how much of the picture it lights, and how brightly.
float ImportanceOf(const Light& light, Vector3 eye, const Frustum& frustum) {
    // Rejecting ranges of zero or less also keeps the division by the squared range in
    // ChoosePointLights valid.
    if (light.kind != Light::Kind::Point || light.range <= 0) return 0;
    const Vector3 position = light.GetTransform().Position();
    for (const Plane& plane : frustum.planes) {
        if (plane.DistanceTo(position) < -light.range) return 0;
    }
    const float reach = Math::Square(light.range);
    // Full intensity at the light itself and half at its range: intensity 2 and range 10 give 1 at
    // a distance of 10, and 0.2 at 30.
    return light.intensity * reach / (reach + DistanceSquared(eye, position));
}

void ChoosePointLights(ViewUniforms& view) {
    const Frustum frustum = Frustum::Of(view.worldToClip);
    // The extra slot at the end holds the strongest light that was left out.
    std::array<Candidate, Light::MaxPointLights + 1> best{};
    for (const Ref<Light>& light : Light::Running()) {
        Candidate candidate{light.Get(), ImportanceOf(*light, view.cameraPosition, frustum)};
        for (Candidate& rival : best) {
            // Keeps the array sorted: the weaker light moves on to the next slot. Adding 4 to 5,
            // 3, 0 gives 5, 4, 3. As the comparison is strict, lights of zero importance never
            // enter.
            if (candidate.importance > rival.importance) std::swap(candidate, rival);
        }
    }

    // A light dims as the first one left out draws level with it, so that they change places unseen.
    const float leftOut = best.back().importance;
    for (int i = 0; i < Light::MaxPointLights && best[i].light; ++i) {
        const Light& light = *best[i].light;
        // Full strength while the light left out has at most 0.75 of this one's importance, 0.4 at
        // a ratio of 0.9, and zero when they are equal.
        const float fade = Math::Clamp01(4 * (1 - leftOut / best[i].importance));
        view.pointLightPlaces[i] = WithW(light.GetTransform().Position(), 1 / Math::Square(light.range));
        view.pointLightColors[i] = WithW(Rgb(light.color) * (light.intensity * fade), 0);
    }
}

}  // namespace

ViewUniforms ViewUniforms::Of(const Camera& camera, const Atmosphere& atmosphere, const Light* sun) {
    const Transform& eye = camera.GetTransform();
    const float slope = camera.ViewSlope();
    // Members not named here are zeroed, including unused point light slots. Fog that ends before
    // it starts would get a negative rate, which is raised to zero.
    ViewUniforms view{
        .worldToClip = camera.Projection() * camera.WorldToView(),
        .cameraPosition = eye.Position(),
        .time = Time::Now(),
        .cameraRight = eye.Right(),
        .viewSlopeX = slope * camera.Aspect(),
        .cameraUp = eye.Up(),
        .viewSlopeY = slope,
        .cameraForward = eye.Forward(),
        .sunDirection = sun ? -sun->GetTransform().Forward() : Vector3::Up,
        .sunColor = sun ? Rgb(sun->color) * sun->intensity : Vector3::Zero,
        .fogStart = atmosphere.fogStart,
        .fogColor = Rgb(atmosphere.fogColor),
        .fogRate = Math::Max(Math::Ratio(1, atmosphere.fogEnd - atmosphere.fogStart), 0),
        .ambientSky = WithW(Rgb(atmosphere.ambientSky), 0),
        .ambientGround = WithW(Rgb(atmosphere.ambientGround), 0),
    };
    // Needs worldToClip and cameraPosition, so the view must be filled in first.
    ChoosePointLights(view);
    return view;
}

void ViewUniforms::Upload() const {
    static const gl::StreamBuffer buffer;
    // Copies the struct's bytes as they are, so its member order and padding must match the
    // shader's block.
    buffer.Fill(GL_UNIFORM_BUFFER, std::span(this, 1));
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, buffer.Id());
}

const Light* FindSun() {
    const Light* sun = nullptr;
    for (const Ref<Light>& light : Light::Running()) {
        // Among equally bright lights, the first one wins.
        if (light->kind == Light::Kind::Directional && (!sun || light->intensity > sun->intensity)) sun = light.Get();
    }
    return sun;
}

}  // namespace engine
