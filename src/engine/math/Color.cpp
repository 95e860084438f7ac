/*
 * Reads colours from hex text and writes them as such.
 */
#include "engine/math/Color.h"

#include <fmt/core.h>

#include <charconv>

namespace engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7 && text.size() != 9)) return std::nullopt;
    const std::size_t width = text.size() == 4 ? 1 : 2;
    // Alpha stays 1 unless the text has a fourth channel.
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; 1 + i * width < text.size(); ++i) {
        const char* digits = text.data() + 1 + i * width;
        unsigned value = 0;
        // Both digits must be consumed, so "#1G0000" is refused.
        if (std::from_chars(digits, digits + width, value, 16).ptr != digits + width) return std::nullopt;
        // One digit counts as if doubled: in "#F80" the 8 gives 8 / 15, the same as 88 hex, 136 /
        // 255.
        channels[i] = static_cast<float>(value) / (width == 1 ? 15.0f : 255.0f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    const Color32 bytes = Color32::From(*this);
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b, bytes.a);
}

}  // namespace engine
