/*
 * Connects scene components to the mixer. An emitter looks its event up by path and passes it on
 * with itself, by which the mixer later recognises its plays; a listener adds and removes itself
 * as it is enabled and disabled.
 */
#include "engine/audio/SoundEmitter.h"

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundEvent.h"
#include "engine/platform/Log.h"

namespace engine {

void SoundEmitter::Describe(TypeBuilder<SoundEmitter>& type) {
    type.Field("event", &SoundEmitter::event);
    type.Field("playOnEnable", &SoundEmitter::playOnEnable);
    type.Field("volume", &SoundEmitter::volume).AtLeast(0);
    type.Field("parameters", &SoundEmitter::parameters);
    type.Property("isPlaying", &SoundEmitter::IsPlaying);
    type.Method("Play", &SoundEmitter::Play);
    type.Method("Stop", &SoundEmitter::Stop);
    type.Method("SetParameter", &SoundEmitter::SetParameter);
}

void SoundEmitter::OnAfterRead() {
    if (!HasEvent() || Audio::EventExists(event)) return;
    // For "menu/confirm" the message names audio/menu.json. Without a slash the whole path is
    // taken as the file.
    const std::string file = event.substr(0, event.rfind('/'));
    throw DataError(fmt::format("there is no sound event \"{}\" in audio/{}.json", event, file));
}

// Preparing comes before the optional Play, so even that first play finds its files open.
void SoundEmitter::OnEnable() {
    // It comes alive at a scene's load or as something appears, when taking memory is no harm; a play may come at any
    // moment.
    if (const SoundEvent* found = HasEvent() ? SoundEvent::Find(event) : nullptr) Mixer::Prepare(*found);
    if (playOnEnable) Play();
}

void SoundEmitter::OnDisable() { Mixer::StopLoops(*this); }
void SoundEmitter::OnDestroy() { Mixer::StopLoops(*this); }

// The event is looked up at each call, so a path changed by code takes effect at the next play.
void SoundEmitter::Play() {
    if (!HasEvent()) return;
    if (const SoundEvent* found = SoundEvent::Find(event)) Mixer::Play(*found, *this);
    else Log::Error("{}: there is no sound event \"{}\"", Name(), event);
}

void SoundEmitter::Stop() { Mixer::Stop(*this); }
bool SoundEmitter::IsPlaying() const { return Mixer::IsPlaying(*this); }

void SoundEmitter::SetParameter(std::string_view name, float value) {
    // The map's comparator accepts a string_view, so a string is only built when a name is new.
    auto found = parameters.find(name);
    if (found == parameters.end()) found = parameters.emplace(name, 0).first;
    // NaN is stored as 0, so Parameter never returns it.
    found->second = std::isnan(value) ? 0 : value;
}

float SoundEmitter::Parameter(std::string_view name) const {
    const auto found = parameters.find(name);
    return found == parameters.end() ? 0 : found->second;
}

void SoundListener::Describe(TypeBuilder<SoundListener>&) {}
// Listeners are appended as they are enabled, so disabling the newest hands its role back to the
// one before.
void SoundListener::OnEnable() { Mixer::AddListener(*this); }
void SoundListener::OnDisable() { Mixer::RemoveListener(*this); }

}  // namespace engine
