#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace engine {

struct Atmosphere;

/// The block `View` of data/shaders/common.glsl, member for member.
struct ViewUniforms {
    Matrix4 worldToClip;
    Matrix4 worldToShadow;
    Vector3 cameraPosition;
    float time;
    Vector3 cameraRight;
    float viewSlopeX;
    Vector3 cameraUp;
    float viewSlopeY;
    Vector3 cameraForward;
    float shadowTexel;
    Vector3 sunDirection;  ///< Toward it.
    float shadowDistance;  ///< Zero for no shadows.
    Vector3 sunColor;
    float fogStart;
    Vector3 fogColor;
    float fogRate;
    Vector4 ambientSky, ambientGround;
    Vector4 pointLightPlaces[Light::MaxPointLights];  ///< Position, and one over the range squared.
    Vector4 pointLightColors[Light::MaxPointLights];

    /// Everything but the shadows. `sun` may be null.
    static ViewUniforms Of(const Camera& camera, const Atmosphere& atmosphere, const Light* sun);

    /// Makes these the values that shaders see.
    void Upload() const;
};

/// The brightest directional light, or null.
const Light* FindSun();

}  // namespace engine
