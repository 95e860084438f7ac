#pragma once

#include <string>

#include "engine/scene/SceneObject.h"
#include "game/player/ReachRing.h"

namespace engine {
class Camera;
class Fader;
class LocalizedText;
class RectTransform;
class TextLabel;
}  // namespace engine

/// Over what her snap, her song or her magnet would act on now, names the key and the button that do it: over the
/// nearest `ReachRing` that is lit and whose target takes it. It is a plate on the screen, shown by the `Fader` beside
/// it, with its text in the `LocalizedText` below it, sized to fit that. Its pivot is put on the point over the target,
/// or for a ring whose prompt stands beside its point, the middle of its near side beside it.
class ReachPrompt : public engine::Component {
public:
    std::string snapKey, songKey, magnetKey;  ///< Of the string tables, for a ring that names no prompt of its own.
    float margin = 14;                        ///< Pixels above the point over the target, or beside it.
    engine::Vector2 padding{28, 10};

    static void Describe(engine::TypeBuilder<ReachPrompt>& type);

    void OnStart();
    void OnBeforeRender();

private:
    const std::string& KeyOf(ReachRing::Power power) const;
    void MeasureKeys();
    void PlaceBeside(const ReachRing& ring, const engine::Camera& camera, engine::Vector3 point);

    engine::Ref<engine::RectTransform> plate;
    engine::Ref<engine::Fader> fader;
    engine::Ref<engine::LocalizedText> text;
    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::Transform> player;
    float bodyMiddle = 0;       ///< Over her feet.
    engine::Vector2 overPivot;  ///< The plate's own, for a prompt over its point.
    float side = 1;             ///< Of a prompt beside its point: 1 to the right on the screen, -1 to the left.
};
