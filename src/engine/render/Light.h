#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

/// The brightest directional light shines along its z axis and may cast shadows. Of the point lights, the
/// `MaxPointLights` that matter most to the view are drawn.
class Light : public Component {
public:
    enum class Kind { Directional, Point };
    enum class Shadows { None, Hard };

    static constexpr int MaxPointLights = 8;

    Kind kind = Kind::Point;
    Color color = Color::White;
    float intensity = 1;
    float range = 30;  ///< Where a point light has faded to nothing.
    Shadows shadows = Shadows::None;

    static void Describe(TypeBuilder<Light>& type);
    /// The running lights, in the order they were enabled.
    static std::span<const Ref<Light>> Running();

    void OnEnable();
    void OnDisable();
};

void Describe(TypeBuilder<Light::Kind>& type);
void Describe(TypeBuilder<Light::Shadows>& type);

}  // namespace engine
