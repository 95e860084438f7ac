#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Material;

/// The air of a scene: ambient light, fog and sky.
struct Atmosphere {
    Color ambientSky{0.34f, 0.38f, 0.56f};     ///< On what faces up.
    Color ambientGround{0.17f, 0.16f, 0.27f};  ///< On what faces down.
    Color fogColor{0.16f, 0.2f, 0.36f};        ///< The sky has this colour at the horizon.
    float fogStart = 80, fogEnd = 500;         ///< Distances from the camera; no fog unless the end is the greater.
    float shadowDistance = 200;                ///< How far in front of the camera shadows reach.
    Ref<Material> sky;
};

/// Gives the scene its atmosphere. Of several, the one enabled last holds.
class Environment : public Component, public Atmosphere {
public:
    static void Describe(TypeBuilder<Environment>& type);
    /// With no environment: the defaults, without fog.
    static const Atmosphere& Current();

    void OnEnable();
    void OnDisable();
};

}  // namespace engine
