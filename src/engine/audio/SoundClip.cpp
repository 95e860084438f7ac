/*
 * Finds clips by name, opens a clip's file at first need and shares one device buffer among its
 * users.
 */
#include "engine/audio/SoundClip.h"

#include <utility>

#include "engine/platform/Log.h"
#include "engine/types/Errors.h"

namespace engine {
namespace {

constexpr float LongestKeptSeconds = 3;

std::map<std::string, SoundClip> clips;

}  // namespace

// Map nodes do not move, so the reference stays valid until ForgetAll.
SoundClip& SoundClip::Named(const std::string& name) {
    const auto found = clips.find(name);
    return found != clips.end() ? found->second : clips.emplace(name, "sounds/" + name + ".wav").first->second;
}

void SoundClip::ForgetAll() { clips.clear(); }

float SoundClip::Seconds() {
    // Marked as opened before the attempt, so a broken file is neither read nor logged again.
    if (!std::exchange(opened, true)) {
        try {
            file.emplace(path);
        } catch (const DataError& error) {
            Log::Error("{}", error.what());
        }
    }
    return file ? file->Seconds() : 0;
}

std::shared_ptr<SoundBuffer> SoundClip::Buffer() {
    std::shared_ptr<SoundBuffer> buffer = inUse.lock();
    if (!buffer) inUse = buffer = std::make_shared<SoundBuffer>(file.value());
    // Up to three seconds, the clip holds a reference itself; for a longer one only the weak
    // pointer remains.
    if (Seconds() <= LongestKeptSeconds) kept = buffer;
    return buffer;
}

}  // namespace engine
