/*
 * Plays the shared menu sounds through the component that started last, and does nothing if it,
 * the emitter or the emitter's event is missing.
 */
#include "game/flow/MenuSounds.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/math/Math.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"

using namespace engine;

void MenuSounds::Describe(TypeBuilder<MenuSounds>& type) {
    type.Field("navigation", &MenuSounds::navigation);
    type.Field("confirm", &MenuSounds::confirm);
    type.Field("decline", &MenuSounds::decline);
    type.Field("valueChange", &MenuSounds::valueChange);
    type.Field("open", &MenuSounds::open);
    type.Field("close", &MenuSounds::close);
    type.Method("Choice", &Choice);
    type.Method("MenuSetActive", &MenuSetActive);
}

void MenuSounds::ChangeSound() {
    const float overdue = Time::UnscaledNow() - changeSoundTime;
    if (overdue < 0) return;
    // Moves to the first beat after now, skipping missed ones: due at 1.0 and called at 1.23, it
    // plays once and is next due at 1.3.
    changeSoundTime += (std::floor(overdue / ChangeInterval) + 1) * ChangeInterval;
    Play(&MenuSounds::valueChange);
}

void MenuSounds::Play(Ref<SoundEmitter> MenuSounds::*sound) {
    const Ref<SoundEmitter> emitter = inst ? *inst.*sound : nullptr;
    if (!emitter || !emitter->HasEvent()) return;
    if (logIt) Log::Info("Menu sound {}", emitter->event);
    emitter->Play();
}
