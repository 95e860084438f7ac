/*
 * Reads a recipe and a file of phrases, mixes the sound and writes it as a 16-bit WAV file. The
 * whole file is built in memory first, so a recipe that fails leaves no half-written output.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Mixdown.h"

namespace {

using namespace sounds;

// Lowest byte first, as WAV wants: 300 in two bytes gives 44, 1.
void Append(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
}

std::string EncodeWave(const Stereo& sound, std::uint32_t channels) {
    const std::uint32_t frameBytes = 2 * channels, sampleBytes = static_cast<std::uint32_t>(sound.Size()) * frameBytes;
    std::string bytes = "RIFF";
    // The 44 bytes of header, less the 8 up to the end of this size.
    Append(bytes, 36 + sampleBytes, 4);
    bytes += "WAVEfmt ";
    Append(bytes, 16, 4);
    Append(bytes, 1, 2);  // Plain integer samples.
    Append(bytes, channels, 2);
    Append(bytes, Rate, 4);
    Append(bytes, Rate * frameBytes, 4);
    Append(bytes, frameBytes, 2);
    Append(bytes, 16, 2);
    bytes += "data";
    Append(bytes, sampleBytes, 4);
    for (std::size_t i = 0; i < sound.Size(); ++i) {
        // MixDown holds peaks to about 0.8, so the product fits 16 bits.
        Append(bytes, static_cast<std::int16_t>(sound.left[i] * 32767), 2);
        if (channels == 2) Append(bytes, static_cast<std::int16_t>(sound.right[i] * 32767), 2);
    }
    return bytes;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    // Without the flush, a full disk might first show in the destructor, which reports nothing.
    if (!(file << bytes).flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int count, char** arguments) {
    if (count != 4) {
        std::fputs("usage: make_sound PHRASES.json RECIPE.json OUTPUT.wav\n", stderr);
        return 2;
    }
    try {
        const Recipe recipe = ReadRecipe(arguments[2], arguments[1]);
        WriteFile(arguments[3], EncodeWave(MixDown(recipe), recipe.stereo ? 2 : 1));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s: %s\n", arguments[2], error.what());
        return 1;
    }
}
