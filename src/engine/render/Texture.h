#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/GpuName.h"

namespace engine {

/// An image of 8-bit colours, not premultiplied. Its first row lies at v = 0. The pixels live in memory, and the
/// rows that changed go to the GPU when it is next drawn. In data: { "size": [2, 1], "pixels": [...] }.
class Texture : public Asset {
public:
    bool smooth = true;  ///< Blend between pixels.
    bool repeat = false;

    static void Describe(TypeBuilder<Texture>& type);
    static const Texture& White();
    void OnAfterRead();

    int Width() const { return size.x; }
    int Height() const { return size.y; }

    /// Discards the old pixels.
    void Resize(int width, int height, Color32 fill = {0, 0, 0, 0});
    /// Throws `ArgumentError` unless there is exactly one colour for each pixel.
    void SetPixels(std::span<const Color32> colors);
    /// The same for a block, which must lie inside the image.
    void SetPixels(Vector2Int corner, Vector2Int blockSize, std::span<const Color32> colors);

    /// For the renderer.
    void Bind(int unit) const;

private:
    Vector2Int size;
    std::vector<Color32> pixels;
    mutable GpuName name;
    mutable int firstStaleRow = 0, endStaleRow = 0;
};

}  // namespace engine
