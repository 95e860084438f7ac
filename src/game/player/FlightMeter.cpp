/*
 * Draws the strength left for flight as a bar that follows the heroine's body on the screen.
 * Before each render it first moves the displayed share toward the real one, then works out how
 * long that share has been full, which decides whether the fader shows the meter. After that it
 * sets the fill and the colours and places the meter beside her.
 */
#include "game/player/FlightMeter.h"

#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Fader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/PauseMenu.h"
#include "game/player/PlayerController.h"

using namespace engine;

namespace {

/// Pixels that it keeps from the edges of the window.
constexpr float EdgeMargin = 60;

}  // namespace

void FlightMeter::Describe(TypeBuilder<FlightMeter>& type) {
    type.Requires<RectTransform>();
    type.Field("strength", &FlightMeter::strength);
    type.Field("fill", &FlightMeter::fill);
    type.Field("rim", &FlightMeter::rim);
    type.Field("full", &FlightMeter::full);
    type.Field("spent", &FlightMeter::spent);
    type.Field("lowShare", &FlightMeter::lowShare).Range(0.01f, 1);
    type.Field("refillTime", &FlightMeter::refillTime).AtLeast(0.01f);
    type.Field("linger", &FlightMeter::linger).AtLeast(0);
    type.Field("side", &FlightMeter::side);
    type.Field("swarmSide", &FlightMeter::swarmSide);
}

void FlightMeter::OnStart() {
    rect = GetComponent<RectTransform>();
    fader = GetComponent<Fader>();
    if (fill) fillImage = fill->GetComponent<Image>();
    if (rim) rimColor = rim->color;
    if (!fader || !fillImage) Log::Error("FlightMeter on {} needs a Fader and a fill with an Image", Owner().Path());
    // Child 0 of the heroine is her body, which the camera looks at.
    if (const Ref<PlayerController> her = GetComponentInParent<PlayerController>())
        body = &her->GetTransform().Child(0);
    camera = Camera::Main();
    // Starts as if it had long been full, so that the meter does not flash up at the start of a
    // scene.
    fullFor = linger;
}

void FlightMeter::OnBeforeRender() {
    // Without a strength asset the flight counts as unlimited and the bar stays full.
    const float now = strength ? Math::Clamp01(strength->Value) : 1;
    // A loss shows at once, but a gain is spread out: with a `refillTime` of 0.5 the bar climbs
    // from 0.4 to 1 in 0.3 seconds.
    shown = now < shown ? now : Math::MoveTowards(shown, now, Time::Delta() / refillTime);
    fullFor = shown < 1 ? 0 : fullFor + Time::Delta();
    if (fader) fader->shown = fullFor < linger && !PauseMenu::Paused;
    Show(shown);
    Follow();
}

void FlightMeter::Show(float share) {
    if (fill) fill->anchorMax.y = share;
    // With a `lowShare` of 0.3, a share of 0.15 gives the colour halfway between `spent` and
    // `full`; from 0.3 up it is `full`.
    if (fillImage) fillImage->color = Lerp(spent, full, Math::Clamp01(share / lowShare));
    if (rim) rim->color = share > 0 ? rimColor : spent;
}

void FlightMeter::Follow() {
    if (!body || !camera) return;
    const Transform& view = camera->GetTransform();
    const float away = PlayerController::isSwarm ? swarmSide : side;
    const Vector3 beside = camera->WorldToScreenPoint(body->Position() + view.Right() * away);
    // A point behind the camera has no usable place on the screen, so the meter stays where it
    // was.
    if (beside.z <= 0) return;
    const Vector2 window = Screen::Size();
    // In a window 1920 wide, an x of 1900 is pulled back to 1860.
    rect->SetScreenPosition({Math::Clamp(beside.x, EdgeMargin, window.x - EdgeMargin),
                             Math::Clamp(beside.y, EdgeMargin, window.y - EdgeMargin)});
}
