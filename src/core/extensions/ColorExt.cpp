#include "core/extensions/ColorExt.h"

#include <fmt/core.h>

#include <algorithm>

using namespace engine;

namespace colorExt {
namespace {

int Steps(float channel) { return Math::RoundToInt(channel * 255); }
std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(Steps(Math::Clamp01(channel))); }
Color32 ToBytes(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

bool SameRGB(Color a, Color b, int range) {
    const auto close = [range](float x, float y) { return std::llabs(std::int64_t{Steps(x)} - Steps(y)) <= range; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

bool HasRGB(std::span<const Color> list, Color value) {
    constexpr int Range = 5;
    return std::ranges::any_of(list, [&](Color held) { return SameRGB(held, value, Range); });
}

}  // namespace

std::string ToHex(Color color) { return ToHex(ToBytes(color)); }
std::string ToHex(Color32 color) { return fmt::format("#{:02X}{:02X}{:02X}", color.r, color.g, color.b); }

Color32 Multi(Color32 color, Color32 other) { return ToBytes(color.ToColor() * other.ToColor()); }

float Dist(Color color, Color other) {
    const Color difference = color - other;
    return std::abs(difference.r) + std::abs(difference.g) + std::abs(difference.b);
}

int ClosestColorIndex(Color color, std::span<const Color> colors) {
    const auto closest = std::ranges::min_element(colors, {}, [&](Color other) { return Dist(color, other); });
    return static_cast<int>(closest - colors.begin());
}

float ClosestColorDist(Color color, std::span<const Color> colors) {
    return colors.empty() ? Math::Highest : Dist(color, colors[ClosestColorIndex(color, colors)]);
}

void AddIfUniqueRGB(std::vector<Color>& list, Color value) {
    if (!HasRGB(list, value)) list.push_back(value);
}

Color PerlinColor(Color, float x, float y, float min) {
    // The scales and offsets only keep the three channels unrelated.
    const auto channel = [&](float scaleX, float offsetX, float offsetY) {
        return (1 - min) * Math::PerlinNoise(x * scaleX + offsetX, y * 865.312f + offsetY) + min;
    };
    return {channel(522.7f, 46, 1653), channel(6622.17f, 846, 31153), channel(2722.557f, 2246, 99553)};
}

}  // namespace colorExt
