#pragma once

#include <string_view>
#include <vector>

namespace engine {

enum class SoundStop { FadeOut, AtOnce };

/// Sound as a whole. What plays, and for how long, follows the engine's unscaled clock and not the sound card's, so
/// a run is the same with a device, without one, and stepped.
namespace Audio {

inline constexpr std::string_view MasterBusPath = "bus:/";
inline constexpr int RenderRate = 44100;

/// A group of events that are turned down and stopped together.
class Bus {
public:
    float Volume() const { return volume; }
    /// A linear gain, clamped to 0..1.
    void SetVolume(float gain);
    void StopAllEvents(SoundStop how = SoundStop::FadeOut);

private:
    float volume = 1;
};

/// Every event plays on the master bus. Any other path throws `ArgumentError`.
Bus& GetBus(std::string_view path = MasterBusPath);

/// "menu/confirm" is the event "confirm" of data/audio/menu.json.
bool EventExists(std::string_view path);
/// How many plays of the event are going on, those that are fading out included.
int PlayingCount(std::string_view path);
/// How often the event has been started in this run.
int StartedCount(std::string_view path);

struct Statistics {
    int events = 0;     ///< Playing or fading out.
    int voices = 0;     ///< Their clips that are loud enough to be heard.
    int sources = 0;    ///< Held on the device.
    int clipBytes = 0;  ///< Samples held on the device.
};
Statistics GetStatistics();

/// Left and right samples in turn, at `RenderRate`.
struct Recording {
    std::vector<float> samples;

    /// The root mean square of both channels, or of one (0 is the left).
    float Level() const;
    float Level(int channel) const;
};

/// What a headless run would sound like from now on if nothing changed. It does not advance any event.
Recording Render(float seconds);

// For the loop.

/// A headless run opens no sound card.
void Start(bool headless);
/// Once a frame, after everything has moved.
void Update();
/// Holds the sound card while the program is in the background.
void SetSuspended(bool suspended);
void Stop();

}  // namespace Audio
}  // namespace engine
