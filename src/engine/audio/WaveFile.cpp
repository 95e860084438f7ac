/*
 * Walks the chunks of a RIFF file to find a supported format and the bounds of its samples. The
 * constructor keeps only the path, the start and the count, and ReadSamples opens the file again
 * with them, so no handle stays open in between.
 */
#include "engine/audio/WaveFile.h"

#include <fstream>

#include "engine/platform/Files.h"
#include "engine/types/Errors.h"

namespace engine {
namespace {

struct ChunkHeader {
    char tag[4];
    std::uint32_t size;

    bool Is(std::string_view name) const { return std::string_view(tag, 4) == name; }
};

struct Format {
    std::uint16_t encoding, channels;
    std::uint32_t rate, bytesPerSecond;
    std::uint16_t frameBytes, sampleBits;

    bool IsSupported() const {
        return encoding == 1 && sampleBits == 16 && (channels == 1 || channels == 2) && rate > 0 && rate <= 192'000;
    }
};

// Copies raw bytes, so the order and widths of a record's fields must match the file exactly.
template <class T> bool ReadRecord(std::istream& file, T& record) {
    return !file.read(reinterpret_cast<char*>(&record), sizeof record).fail();
}

}  // namespace

WaveFile::WaveFile(const std::string& dataPath) : diskPath(Files::FindData(dataPath).value_or("")) {
    std::ifstream file(diskPath, std::ios::binary | std::ios::ate);
    if (!file) throw DataError(dataPath + ": there is no such file");
    const std::int64_t fileSize = file.tellg();

    ChunkHeader chunk{};
    Format format{};
    const bool isRiff = ReadRecord(file.seekg(0), chunk) && chunk.Is("RIFF");
    // The first chunk follows 12 bytes: the RIFF tag, the size and the form type.
    for (std::int64_t next = 12; isRiff && ReadRecord(file.seekg(next), chunk);) {
        const std::int64_t start = next + static_cast<std::int64_t>(sizeof chunk);
        // Chunks are padded to an even length: 5 bytes that start at 20 put the next header at 26.
        next = start + chunk.size + chunk.size % 2;
        if (chunk.Is("fmt ")) ReadRecord(file, format);
        // Data counts only after a supported format. Failing that, sampleCount stays 0 and the
        // check below the loop throws.
        if (!chunk.Is("data") || !format.IsSupported()) continue;

        if (chunk.size > fileSize - start) throw DataError(dataPath + ": the file is cut short");
        channels = format.channels;
        rate = static_cast<int>(format.rate);
        samplesStart = start;
        // The integer division drops an incomplete last frame: 10 bytes of stereo give 10 / 2 / 2
        // * 2 = 4 samples.
        sampleCount = std::int64_t{chunk.size} / format.channels / 2 * channels;
        break;
    }
    if (sampleCount == 0) throw DataError(dataPath + ": expected 16-bit mono or stereo samples");
}

std::vector<std::int16_t> WaveFile::ReadSamples() const {
    std::vector<std::int16_t> samples(sampleCount);
    std::ifstream(diskPath, std::ios::binary)
        .seekg(samplesStart)
        .read(reinterpret_cast<char*>(samples.data()), sampleCount * 2);
    return samples;
}

}  // namespace engine
