/*
 * Packs coverage bitmaps into one square texture and draws quads from it. Get in the header calls
 * Find and, on a miss, Add, which stores the bitmap and, when there is no room, empties the sheet
 * and starts over at the largest side. The sheet is made on first use and lives until Release.
 */
#include "engine/ui/Atlas.h"

#include <algorithm>

#include "engine/render/Overlay.h"
#include "engine/render/Texture.h"

namespace engine::Atlas {
namespace {

constexpr int FirstSide = 1024, LargestSide = 2048;
/// Empty texels between patches, so that filtering does not mix them.
constexpr int Gutter = 1;
// Solid returns the middle texel of this block, whose neighbours are covered too, so filtering
// cannot thin it.
constexpr int SolidSide = 3;
// White even at zero alpha, so filtering at an edge fades it without tinting it.
constexpr Color32 Uncovered{255, 255, 255, 0};

/// Patches stand side by side on shelves, each as tall as its tallest.
struct Sheet {
    Texture texture;
    std::map<Key, Patch> patches;
    Vector2Int next;
    int shelfTop = 0;

    Sheet() { Clear(FirstSide); }

    void Clear(int side) {
        patches.clear();
        texture.Resize(side, side, Uncovered);
        next = {};
        shelfTop = 0;

        Bitmap solid(SolidSide, SolidSide);
        std::ranges::fill(solid.pixels, 255);
        // Must be the first patch after a reset, because Solid expects it in the corner at 0, 0.
        Store(solid);
    }

    /// None if there is no room.
    std::optional<Rect> Store(const Bitmap& bitmap) {
        // Opens a new shelf when the row is full: on a side of 1024, a width of 30 at x = 1000
        // would end at 1030.
        if (next.x + bitmap.width > texture.Width()) next = {0, shelfTop};
        if (bitmap.width > texture.Width() || next.y + bitmap.height > texture.Height()) return std::nullopt;

        std::vector<Color32> colors(bitmap.pixels.size(), Uncovered);
        for (std::size_t i = 0; i < colors.size(); ++i) colors[i].a = bitmap.pixels[i];
        if (!colors.empty()) texture.SetPixels(next, {bitmap.width, bitmap.height}, colors);

        const Rect texels{static_cast<float>(next.x), static_cast<float>(next.y), static_cast<float>(bitmap.width),
                          static_cast<float>(bitmap.height)};
        next.x += bitmap.width + Gutter;
        // The solid block, 3 texels high at y = 0, puts the next shelf at 4, so a bitmap of 1020
        // still just fits a side of 1024.
        shelfTop = std::max(shelfTop, next.y + bitmap.height + Gutter);
        return texels;
    }
};

std::optional<Sheet> sheet;

Sheet& TheSheet() { return sheet ? *sheet : sheet.emplace(); }

}  // namespace

const Patch* Find(const Key& key) {
    const auto found = TheSheet().patches.find(key);
    return found == sheet->patches.end() ? nullptr : &found->second;
}

const Patch& Add(const Key& key, const Bitmap& bitmap) {
    std::optional<Rect> texels = TheSheet().Store(bitmap);
    if (!texels) {
        // What is queued still points at the old patches.
        Overlay::Flush();
        sheet->Clear(LargestSide);
        texels = sheet->Store(bitmap);
    }
    // A bitmap that does not fit even the emptied sheet gets an empty rectangle.
    return sheet->patches[key] = {texels.value_or(Rect()), bitmap.offset};
}

Rect Solid() { return {1, 1, 1, 1}; }

void Draw(const std::array<Vector2, 4>& corners, Rect texels, const std::array<Color, 4>& colors) {
    const Texture& texture = TheSheet().texture;
    // The texture is square, so one side scales both axes.
    const auto side = static_cast<float>(texture.Width());
    const Vector2 min = texels.Min() / side, max = texels.Max() / side;
    Overlay::DrawQuad(
        {corners[0], min, Color32::From(colors[0])}, {corners[1], {max.x, min.y}, Color32::From(colors[1])},
        {corners[2], max, Color32::From(colors[2])}, {corners[3], {min.x, max.y}, Color32::From(colors[3])}, &texture);
}

// Drops every patch along with the texture; the next use starts again at the first side.
void Release() { sheet.reset(); }

}  // namespace engine::Atlas
