/*
 * Defines a colour in floats, which carries the arithmetic and may leave 0..1 on the way, and its
 * form in bytes. Going to bytes clamps and rounds, so a glow above 1 is lost there.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

/// Channels run from 0 to 1 as a screen shows them; above 1 a colour glows. Arithmetic includes alpha.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    // Only declared here, since `Color` is still incomplete inside its own body; the values follow
    // below the struct.
    static const Color Clear, Black, White, Red, Green, Cyan, Magenta;

    /// Reads "#RGB", "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> FromHex(std::string_view text);
    /// "RRGGBBAA", without the '#'.
    std::string ToHex() const;

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Scales alpha as well: `White * 0.5f` is also half transparent.
    friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::Clear{0, 0, 0, 0}, Color::Black{0, 0, 0}, Color::White{1, 1, 1};
inline constexpr Color Color::Red{1, 0, 0}, Color::Green{0, 1, 0}, Color::Cyan{0, 1, 1}, Color::Magenta{1, 0, 1};

// Outside 0..1, `t` runs past the ends: from 0 to 1 at `t` = 1.5 gives 1.5.
constexpr Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
constexpr Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Math::Clamp01(t)); }

/// A colour in one byte a channel.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    static constexpr Color32 From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;

private:
    static constexpr std::uint8_t ToByte(float channel) {
        // Adding 0.5 before the cut rounds to the nearest: 0.5 gives 128, and 1 or more gives 255.
        // Negative values and NaN fail the comparison and become 0.
        return static_cast<std::uint8_t>(channel > 0 ? Math::Min(channel, 1) * 255 + 0.5f : 0);
    }
};

}  // namespace engine
