#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

/// Coverage, one byte a pixel, with the bottom row first.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    Vector2 offset;  ///< From the point it is drawn at to its lower-left corner.

    Bitmap() = default;
    Bitmap(int columns, int rows) : width(columns), height(rows), pixels(static_cast<std::size_t>(columns * rows)) {}

    std::uint8_t& operator()(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

/// The UI's one texture. Glyphs and sprites are rasterised into it at the size they have on the screen, when they are
/// first needed. When it is full it starts again.
namespace Atlas {

/// No bitmap may be wider or taller.
inline constexpr int LargestBitmap = 1020;

enum Kind { Glyph, Picture };
/// A kind, and whatever tells its bitmaps apart.
using Key = std::array<int, 4>;

struct Patch {
    Rect texels;
    Vector2 offset;
};

/// A patch is valid until the next one is added.
const Patch* Find(const Key& key);
const Patch& Add(const Key& key, const Bitmap& bitmap);

template <class Rasterise> const Patch& Get(const Key& key, Rasterise rasterise) {
    const Patch* found = Find(key);
    return found ? *found : Add(key, rasterise());
}

/// Texels that are fully covered.
Rect Solid();

/// Corners run lower left, lower right, upper right, upper left, in pixels from the window's lower-left corner.
void Draw(const std::array<Vector2, 4>& corners, Rect texels, const std::array<Color, 4>& colors);

void Release();

}  // namespace Atlas
}  // namespace engine
