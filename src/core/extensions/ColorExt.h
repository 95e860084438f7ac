#pragma once

#include <span>
#include <vector>

#include "engine/math/Color.h"

namespace ColorExt {

constexpr engine::Color A(engine::Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

}  // namespace ColorExt

/// Where a channel becomes a byte here, halves go to the even neighbour.
namespace colorExt {

using engine::Color, engine::Color32;

/// "#RRGGBB".
std::string ToHex(Color color);
std::string ToHex(Color32 color);

/// Leaves alpha as it is.
constexpr Color Multi(Color color, float multi) { return ColorExt::A(color * multi, color.a); }
/// Multiplies alpha too.
Color32 Multi(Color32 color, Color32 other);
constexpr Color32 SetA(Color32 color, std::uint8_t a) { return {color.r, color.g, color.b, a}; }

/// The sum of the differences in red, green and blue.
float Dist(Color color, Color other);
/// The first of the nearest; zero if there are none.
int ClosestColorIndex(Color color, std::span<const Color> colors);
/// The highest float if there are none.
float ClosestColorDist(Color color, std::span<const Color> colors);
/// Adds it unless the list has one within five steps of 255 in each of red, green and blue.
void AddIfUniqueRGB(std::vector<Color>& list, Color value);

/// An opaque colour out of noise, with no channel below `min`.
Color PerlinColor(Color, float x, float y, float min);

}  // namespace colorExt
