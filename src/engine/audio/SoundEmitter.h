#pragma once

#include <map>

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"

namespace engine {

/// Plays a sound event from where its object is. When it is disabled or destroyed, a looping event fades out and
/// any other rings on.
class SoundEmitter : public Component {
public:
    std::string event;  ///< A path as for `Audio::EventExists`, or empty. Data may only name one that exists.
    bool playOnEnable = false;
    float volume = 1;
    std::map<std::string, float, std::less<>> parameters;  ///< What the event's volume and pitch curves read.

    static void Describe(TypeBuilder<SoundEmitter>& type);

    void OnAfterRead();
    void OnEnable();
    void OnDisable();
    void OnDestroy();

    bool HasEvent() const { return !event.empty(); }

    /// A looping event that is already playing goes on; any other sounds once more. Does nothing without an event,
    /// and logs an error if the event does not exist.
    void Play();
    /// Fades out everything that it is playing.
    void Stop();
    /// False from the moment it is stopped.
    bool IsPlaying() const;

    /// May be called whether or not it is playing. The event ignores a name that it does not use.
    void SetParameter(std::string_view name, float value);
    /// Zero if it was never set.
    float Parameter(std::string_view name) const;
};

/// Where distances to emitters are measured from; the one enabled last counts. Without one it is the main camera.
/// Left and right are always the main camera's.
class SoundListener : public Component {
public:
    static void Describe(TypeBuilder<SoundListener>& type);

    void OnEnable();
    void OnDisable();
};

}  // namespace engine
