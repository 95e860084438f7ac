#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A 16-bit mono or stereo .wav file on disk. Opening one reads only its header.
class WaveFile {
public:
    /// Throws `DataError` if there is no such packaged file or it is of another format.
    explicit WaveFile(const std::string& dataPath);

    int Channels() const { return channels; }
    int Rate() const { return rate; }
    float Seconds() const { return static_cast<float>(sampleCount / channels) / static_cast<float>(rate); }
    /// The channels in turn. What can no longer be read is silence.
    std::vector<std::int16_t> ReadSamples() const;

private:
    std::string diskPath;
    int channels = 0, rate = 0;
    std::int64_t samplesStart = 0, sampleCount = 0;
};

}  // namespace engine
