#pragma once

namespace engine {

class SoundEmitter;
class SoundListener;
struct SoundEvent;

/// The side of `Audio` that only the sound components use.
namespace Mixer {

/// Opens the event's files and makes its records, so that its first play takes no memory and reads no file.
void Prepare(const SoundEvent& event);
void Play(const SoundEvent& event, SoundEmitter& emitter);
bool IsPlaying(const SoundEmitter& emitter);
void Stop(const SoundEmitter& emitter);
void StopLoops(const SoundEmitter& emitter);

void AddListener(SoundListener& listener);
void RemoveListener(const SoundListener& listener);

}  // namespace Mixer
}  // namespace engine
