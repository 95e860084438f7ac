/*
 * Counts time down while an object is enabled, ticking faster toward the end, and draws the time
 * left as a ring. `Countdown` owns the clock and reports its remainder as an optional value, empty
 * when there is nothing to show. `TimeLeft` collects the countdowns behind its conditions once at
 * the start, then in each late frame shows the one that ends soonest.
 */
#include "game/puzzles/Countdown.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/math/Math.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/types/TypeBuilder.h"

using namespace engine;

namespace {

const PropertyId ArcId = "_Arc";
const PropertyId ColorId = "_Color";

}  // namespace

void Countdown::Describe(TypeBuilder<Countdown>& type) {
    type.Field("seconds", &Countdown::seconds).AtLeast(0.01f);
    type.Field("tick", &Countdown::tick);
    type.Field("slowTick", &Countdown::slowTick).AtLeast(0.05f);
    type.Field("fastTick", &Countdown::fastTick).AtLeast(0.05f);
}

// Switching the object off and on again starts the full time over.
void Countdown::OnEnable() { elapsed = sinceTick = 0; }

void Countdown::OnFrame() {
    // Read before the frame's time is added, so the first frame still sees the whole share.
    const std::optional<float> share = ShareLeft();
    elapsed += Time::Delta();
    if (!share || !tick) return;
    sinceTick += Time::Delta();
    // The wait shrinks with the share left: with the default ticks it is 1 s at the start, 0.6 s
    // at half time and close to 0.2 s at the end.
    if (sinceTick < Math::Lerp(fastTick, slowTick, *share)) return;
    sinceTick = 0;
    tick->Play();
}

std::optional<float> Countdown::SecondsLeft() const {
    if (!IsActiveAndEnabled() || seconds >= Forever || elapsed >= seconds) return std::nullopt;
    return seconds - elapsed;
}

std::optional<float> Countdown::ShareLeft() const {
    const std::optional<float> left = SecondsLeft();
    if (!left) return std::nullopt;
    return Math::Clamp01(Math::Ratio(*left, seconds));
}

void TimeLeft::Describe(TypeBuilder<TimeLeft>& type) {
    type.Field("when", &TimeLeft::when);
    type.Field("warnFor", &TimeLeft::warnFor).AtLeast(0);
    type.Field("blinksPerSecond", &TimeLeft::blinksPerSecond).AtLeast(0);
}

void TimeLeft::OnStart() {
    ring = GetComponent<Renderer>();
    // With `ring` left null, `OnLateFrame` returns at once.
    if (!ring) return Log::Error("TimeLeft on {} has no renderer to draw its ring", Owner().Path());
    // Kept as the base colour, so that each blink scales the original alpha and not the one set in
    // the frame before.
    color = ring->SharedMaterial() ? ring->SharedMaterial()->GetColor(ColorId) : Color{1, 1, 1, 1};
    for (const Condition& condition : when) {
        // Conditions on objects without a countdown are passed over. Two conditions on the same
        // object add its countdown twice, which does not change which one is least.
        const Ref<SceneObject> object = condition.member.TargetObject();
        if (const Ref<Countdown> countdown = object ? object->GetComponent<Countdown>() : nullptr)
            countdowns.push_back(countdown);
    }
    ring->SetEnabled(false);
}

void TimeLeft::OnLateFrame() {
    if (!ring) return;
    const Countdown* least = nullptr;
    for (const Ref<Countdown>& countdown : countdowns) {
        // Asked anew in every frame, as a countdown may have run out, been switched off or been
        // destroyed since the start.
        if (!countdown || !countdown->SecondsLeft()) continue;
        if (!least || *countdown->SecondsLeft() < *least->SecondsLeft()) least = countdown.Get();
    }
    ring->SetEnabled(least != nullptr);
    if (least) Show(*least);
}

void TimeLeft::Show(const Countdown& countdown) {
    Material& material = ring->MaterialInstance();
    // Both values can be read without a check: `OnLateFrame` passes only a countdown that has
    // seconds left, and the share is empty only when those are.
    material.SetFloat(ArcId, *countdown.ShareLeft());
    const float left = *countdown.SecondsLeft();
    // The phase follows the time left, so the blink ends at full strength at 0. With the defaults
    // it also begins at full strength at 3 s, without a jump, and is dimmest 1/6 s before the end,
    // at a quarter of the alpha.
    const float blink = left < warnFor ? 0.5f + 0.5f * std::cos(left * blinksPerSecond * Math::Tau) : 1;
    material.SetColor(ColorId, {color.r, color.g, color.b, color.a * Math::Lerp(0.25f, 1, blink)});
}
