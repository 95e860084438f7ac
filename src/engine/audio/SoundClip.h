#pragma once

#include <optional>

#include "engine/audio/SoundDevice.h"
#include "engine/audio/WaveFile.h"

namespace engine {

/// A sound file, of which nothing is read until it is needed.
class SoundClip {
public:
    /// The clip of sounds/<name>.wav, which stays for the run.
    static SoundClip& Named(const std::string& name);
    /// Before the device closes.
    static void ForgetAll();

    explicit SoundClip(std::string dataPath) : path(std::move(dataPath)) {}

    /// Zero for a file that cannot be played, which is reported once.
    float Seconds();
    /// Only for a clip that has a length. A short one stays on the device; a long one goes with its last user.
    std::shared_ptr<SoundBuffer> Buffer();

private:
    std::string path;
    bool opened = false;
    std::optional<WaveFile> file;
    std::weak_ptr<SoundBuffer> inUse;
    std::shared_ptr<SoundBuffer> kept;
};

}  // namespace engine
