#include "core/extensions/NumberExt.h"

#include <bit>
#include <vector>

#include "engine/math/Random.h"
#include "engine/types/Errors.h"

using namespace engine;

namespace intExt {

std::string PrepString(int value) {
    static const std::vector<std::string> numStrings = [] {
        std::vector<std::string> texts(10000);
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = std::to_string(i);
        return texts;
    }();
    return value >= 0 && value < CountOf(numStrings) ? numStrings[value] : std::to_string(value);
}

std::string RoundString(float value) { return PrepString(Math::RoundToInt(value)); }

int NextPowerOfTwo(int value) {
    if (value > 1 << 30) throw ArgumentError("The next power of two does not fit an int");
    if (value == 0) return 0;
    return value < 0 ? 1 : static_cast<int>(std::bit_ceil(static_cast<unsigned>(value)));
}

}  // namespace intExt

float floatExt::Wrap(float value, float min, float max) {
    if (min == max) return min;
    const float offset = value - min, range = max - min;
    const float wrapped = min + (offset - range * std::floor(offset / range));
    return wrapped == max ? min : wrapped;
}

namespace byteArrayExt {

std::span<std::uint8_t> Jumble(std::span<std::uint8_t> array) {
    for (std::size_t i = 0; i < array.size(); ++i) std::swap(array[i], array[2 * i % array.size()]);
    return array;
}

std::span<std::uint8_t> UnJumble(std::span<std::uint8_t> array) {
    for (std::size_t i = array.size(); i-- > 0;) std::swap(array[i], array[2 * i % array.size()]);
    return array;
}

}  // namespace byteArrayExt

namespace randomExt {
namespace {

int Next(Random& rand) { return rand.RangeInt(0, std::numeric_limits<int>::max()); }
float Fraction(int draw) { return static_cast<float>(draw) * 0x1p-31f; }

}  // namespace

int Range(Random& rand, int min, int max) { return DrawToRange(Next(rand), min, max); }
float Range(Random& rand, float min, float max) { return Math::LerpUnclamped(min, max, Fraction(Next(rand))); }
bool Chance(Random& rand, int chance, int max) { return Range(rand, 0, max) < chance; }

int DrawToRange(int draw, int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<float>(std::int64_t{max} - min);
    // The highest draws round up to a fraction of one.
    return Math::ClampInt(Math::FloorToInt(Fraction(draw) * span + static_cast<float>(min)), min, max - 1);
}

}  // namespace randomExt
