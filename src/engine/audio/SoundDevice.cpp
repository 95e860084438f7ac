/*
 * Wraps OpenAL: one output device with its context, buffers of 16-bit samples, and sources that
 * play them. Open makes the context current, and buffers and sources are created in it, so it has
 * to come first and the SoundDevice has to be destroyed last. Output::Memory opens a loopback
 * device, which mixes only when Render asks for samples.
 */
#include "engine/audio/SoundDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/audio/WaveFile.h"

namespace engine {
namespace {

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
int liveSources = 0, liveBytes = 0;

/// The system's sound libraries print pages of their own while they look for a card that is not there.
class QuietStandardError {
public:
    // The member original is initialised before this body runs, so it already refers to the real
    // standard error when that is redirected. The extra descriptor can be closed, as the duplicate
    // keeps the target open.
    QuietStandardError() {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    ~QuietStandardError() {
        dup2(original, STDERR_FILENO);
        close(original);
    }

private:
    int original = dup(STDERR_FILENO);
};

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::Open(Output output) {
    static constexpr ALCint MemoryFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                              ALC_STEREO_SOFT,
                                              ALC_FORMAT_TYPE_SOFT,
                                              ALC_FLOAT_SOFT,
                                              ALC_FREQUENCY,
                                              Audio::RenderRate,
                                              0};
    const bool toMemory = output == Output::Memory;
    // Left alone, the library starts its sound-card drivers even for this.
    if (toMemory) setenv("ALSOFT_DRIVERS", "null", 0);

    // Lives until Open returns, by whichever path, so it covers both opening the device and
    // creating the context.
    const QuietStandardError quiet;
    device = toMemory ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    if (!device) return nullptr;
    context = alcCreateContext(device, toMemory ? MemoryFormat : nullptr);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    alcMakeContextCurrent(context);
    // The library applies no distance attenuation, so a source's position only serves to pan it.
    alDistanceModel(AL_NONE);
    return std::unique_ptr<SoundDevice>(new SoundDevice);
}

// A context must not be current when it is destroyed, and must be gone before its device closes.
SoundDevice::~SoundDevice() {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void SoundDevice::SetPaused(bool paused) { paused ? alcDevicePauseSOFT(device) : alcDeviceResumeSOFT(device); }

void SoundDevice::Render(std::span<float> samples) {
    // The library counts frames, not floats: 4096 floats are 2048 frames.
    alcRenderSamplesSOFT(device, samples.data(), static_cast<ALCsizei>(samples.size() / 2));
}

SoundBuffer::SoundBuffer(const WaveFile& file) {
    const std::vector<std::int16_t> samples = file.ReadSamples();
    bytes = static_cast<int>(std::span(samples).size_bytes());
    alGenBuffers(1, &id);
    // The library copies the samples, so the local vector may go afterwards. One second of stereo
    // at 44100 Hz takes 176400 bytes.
    alBufferData(id, file.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(), bytes, file.Rate());
    liveBytes += bytes;
}

SoundBuffer::~SoundBuffer() {
    alDeleteBuffers(1, &id);
    liveBytes -= bytes;
}

int SoundBuffer::LiveBytes() { return liveBytes; }

SoundSource::SoundSource(const SoundBuffer& buffer, bool loop, float startSeconds, const Mix& mix) {
    alGenSources(1, &id);
    alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer.id));
    alSourcei(id, AL_LOOPING, loop);
    alSourcef(id, AL_SEC_OFFSET, startSeconds);
    // The mix is set before playing starts, so that no sound comes out at the default gain and
    // pitch.
    SetMix(mix);
    alSourcePlay(id);
    ++liveSources;
}

SoundSource::~SoundSource() {
    // Deleting a source also stops it. This has to happen before its buffer is deleted, because
    // OpenAL refuses to delete a buffer that a source still uses.
    alDeleteSources(1, &id);
    --liveSources;
}

int SoundSource::LiveCount() { return liveSources; }

// The pan must lie within -1 to 1, or the square root gets a negative number. A pan of 0.6 puts
// the source at x 0.6 and z -0.8, at distance 1.
void SoundSource::SetMix(const Mix& mix) {
    alSourcef(id, AL_GAIN, mix.gain);
    alSourcef(id, AL_PITCH, mix.pitch);
    // The library's listener never moves: a source stands on a half circle in front of it.
    alSource3f(id, AL_POSITION, mix.pan, 0, -std::sqrt(1 - mix.pan * mix.pan));
}

}  // namespace engine
