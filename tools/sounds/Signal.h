#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace sounds {

inline constexpr int Rate = 32000;
inline constexpr float Pi = std::numbers::pi_v<float>;
/// Overtones stop here, safely under half the rate.
inline constexpr float HighestHertz = 13000;

using Signal = std::vector<float>;

struct Stereo {
    Signal left, right;

    std::size_t Size() const { return left.size(); }
    void Resize(std::size_t size) { left.resize(size), right.resize(size); }
};

inline std::size_t SamplesIn(float seconds) { return static_cast<std::size_t>(std::lround(seconds * Rate)); }
inline float Transposition(float semitones) { return std::exp2(semitones / 12); }

/// The same numbers on every machine, so that a recipe always gives the same sound.
class Dice {
public:
    /// In [0, 1).
    float Value() {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<float>(state >> 40) / (1 << 24);
    }
    float Signed() { return 2 * Value() - 1; }

private:
    std::uint64_t state = 1;
};

}  // namespace sounds
