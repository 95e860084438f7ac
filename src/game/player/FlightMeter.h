#pragma once

#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "game/values/Variables.h"

namespace engine {
class Camera;
class Fader;
class Image;
class RectTransform;
}  // namespace engine

/// How much strength her flight has left: a bar on the screen beside her that drains while the flight button lifts
/// her and fills again once she is down. It shows only while the strength is not full, and a moment after, so that on
/// the ground with a full strength there is nothing. Its object is a screen element below a canvas among her children,
/// with a `Fader`; `fill` is the bar inside its well, whose top it moves.
class FlightMeter : public engine::Component {
public:
    engine::Ref<Refactor::FloatVariable> strength;  ///< The share that is left, 0 to 1.
    engine::Ref<engine::RectTransform> fill;
    engine::Ref<engine::Image> rim;  ///< Optional; it takes the colour `spent` while the strength is all spent.
    engine::Color full{1, 0.82f, 0.44f}, spent{1, 0.36f, 0.22f};  ///< The fill's colour, and the colour it turns low.
    float lowShare = 0.3f;                                        ///< Below this share the fill turns toward `spent`.
    float refillTime = 0.5f;  ///< Seconds the bar takes to fill from empty, however soon the strength is back.
    float linger = 0.7f;      ///< Seconds it stays once full again.
    /// World units from the middle of her body toward the right of the screen, and from the middle of the swarm, which
    /// is wider.
    float side = 6, swarmSide = 17;

    static void Describe(engine::TypeBuilder<FlightMeter>& type);

    void OnStart();
    void OnBeforeRender();

private:
    void Follow();
    void Show(float share);

    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Fader> fader;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Camera> camera;
    engine::Color rimColor;
    float shown = 1, fullFor = 0;
};
