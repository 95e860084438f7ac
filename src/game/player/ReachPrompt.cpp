#include "game/player/ReachPrompt.h"

#include "engine/locale/Localization.h"
#include "engine/locale/LocalizedText.h"
#include "engine/render/Camera.h"
#include "engine/types/TypeBuilder.h"
#include "engine/ui/Fader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/player/PlayerController.h"
#include "game/player/ReachRing.h"

using namespace engine;

void ReachPrompt::Describe(TypeBuilder<ReachPrompt>& type) {
    type.Requires<RectTransform>();
    type.Field("snapKey", &ReachPrompt::snapKey);
    type.Field("songKey", &ReachPrompt::songKey);
    type.Field("magnetKey", &ReachPrompt::magnetKey);
    type.Field("margin", &ReachPrompt::margin);
    type.Field("padding", &ReachPrompt::padding);
}

void ReachPrompt::OnStart() {
    plate = GetComponent<RectTransform>();
    fader = GetComponent<Fader>();
    text = GetComponentInChildren<LocalizedText>(true);
    label = GetComponentInChildren<TextLabel>(true);
    if (const Ref<PlayerController> her = SceneObject::FindComponent<PlayerController>()) {
        player = her->GetTransform();
        const ReachRing::Body body = ReachRing::BodyOf(&her->Owner());
        bodyMiddle = (body.low + body.high) / 2;
    }
    if (plate) overPivot = plate->pivot;
    MeasureKeys();
}

/// Each of its texts, its powers' and those of the rings that name their own, is measured once before play, so that
/// the font has measured their letters at its size, the label and the key have room for the longest, and showing one
/// in play takes no memory.
void ReachPrompt::MeasureKeys() {
    if (!label) return;
    const auto measure = [&](const std::string& key) {
        if (key.empty()) return;
        if (text) text->key = key;
        label->text = Localization::Translate(key);
        label->PreferredSize();
    };
    for (const std::string* key : {&snapKey, &songKey, &magnetKey}) measure(*key);
    for (const Ref<ReachRing>& ring : SceneObject::FindComponents<ReachRing>(true)) measure(ring->prompt);
}

const std::string& ReachPrompt::KeyOf(ReachRing::Power power) const {
    switch (power) {
        case ReachRing::Power::Song: return songKey;
        case ReachRing::Power::Magnet: return magnetKey;
        case ReachRing::Power::Snap: break;
    }
    return snapKey;
}

/// After the rings have been lit and the camera has moved.
void ReachPrompt::OnBeforeRender() {
    Ref<ReachRing> nearest;
    float best = Math::Infinity;
    for (const Ref<ReachRing>& ring : ReachRing::Enabled()) {
        if (!ring || !ring->ShowsPrompt() || !player) continue;
        const float distance = DistanceSquared(ring->Middle(), player->Position());
        if (distance < best) best = distance, nearest = ring;
    }
    const Ref<Camera> camera = Camera::Main();
    const Vector3 point = nearest ? nearest->PromptPoint() : Vector3::Zero;
    const Vector3 over = nearest && camera ? camera->WorldToScreenPoint(point) : Vector3::Zero;
    const bool shown = nearest && camera && over.z > 0;
    if (fader) fader->shown = shown;
    if (!shown) return;
    if (text && !nearest->prompt.empty()) text->key = nearest->prompt;
    else if (text) text->key = KeyOf(nearest->power);
    // The text follows its key as it is drawn, so a new one is measured a frame late, while it fades in.
    if (label) plate->sizeDelta = label->PreferredSize() + padding * 2;
    if (nearest->promptBeside > 0) return PlaceBeside(*nearest, *camera, point);
    plate->pivot = overPivot;
    plate->SetScreenPosition({over.x, over.y + margin});
}

/// On the side away from her, so that it hides neither her nor the beam to her. While she stands in front of the point
/// or behind it, within the distance at which the plate stands from it, the plate stays on its side.
void ReachPrompt::PlaceBeside(const ReachRing& ring, const Camera& camera, Vector3 point) {
    const Vector3 at = camera.WorldToScreenPoint(point);
    const float apart = camera.WorldToScreenPoint(point + camera.GetTransform().Right() * ring.promptBeside).x - at.x;
    if (player) {
        const float her = camera.WorldToScreenPoint(player->Position() + Vector3::Up * bodyMiddle).x;
        if (her > at.x + apart) side = -1;
        else if (her < at.x - apart) side = 1;
    }
    plate->pivot = {side > 0 ? 0.0f : 1.0f, 0.5f};
    plate->SetScreenPosition({at.x + side * (apart + margin), at.y});
}
