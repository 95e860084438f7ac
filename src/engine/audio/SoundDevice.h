#pragma once

#include <memory>
#include <span>

namespace engine {

class WaveFile;

/// The open output; there is one at a time. It must outlive every buffer and source.
class SoundDevice {
public:
    enum class Output { SoundCard, Memory };

    static constexpr int MaxSources = 64;

    /// Null if the machine has no such output.
    static std::unique_ptr<SoundDevice> Open(Output output);
    SoundDevice(const SoundDevice&) = delete;
    ~SoundDevice();

    void SetPaused(bool paused);
    /// For `Output::Memory`: mixes the next left and right samples.
    void Render(std::span<float> samples);

private:
    SoundDevice() = default;
};

/// The samples of a file, on the device.
class SoundBuffer {
public:
    explicit SoundBuffer(const WaveFile& file);
    SoundBuffer(const SoundBuffer&) = delete;
    ~SoundBuffer();

    static int LiveBytes();

private:
    friend class SoundSource;

    unsigned id = 0;
    int bytes = 0;
};

/// Plays a buffer for as long as it lives.
class SoundSource {
public:
    struct Mix {
        float gain = 0, pitch = 1;
        float pan = 0;  ///< -1 is left. Stereo buffers ignore it.
    };

    SoundSource(const SoundBuffer& buffer, bool loop, float startSeconds, const Mix& mix);
    SoundSource(const SoundSource&) = delete;
    ~SoundSource();

    static int LiveCount();

    void SetMix(const Mix& mix);

private:
    unsigned id = 0;
};

}  // namespace engine
