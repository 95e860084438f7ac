/*
 * Keeps an image in memory and, when it is bound, copies to the GPU the band of rows that changed
 * since the last upload. Resizing drops the GPU texture, so the next bind allocates one and
 * uploads the whole image. SetPixels widens the stale band and Bind, though const, empties it.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/render/gl/Gl.h"

namespace engine {

void Texture::Describe(TypeBuilder<Texture>& type) {
    type.Field("size", &Texture::size);
    type.Field("pixels", &Texture::pixels);
    type.Field("smooth", &Texture::smooth);
    type.Field("repeat", &Texture::repeat);
}

// The copy is needed because Resize overwrites `pixels`. SetPixels then throws if the data held
// more or fewer colours than its size asks for.
void Texture::OnAfterRead() {
    const std::vector<Color32> read = pixels;
    Resize(size.x, size.y);
    SetPixels(read);
}

const Texture& Texture::White() {
    static Ref<Texture> white;
    if (!white) {
        white = Assets::CreateForTheRun<Texture>();
        white->Resize(1, 1, Color32::From(Color::White));
    }
    return *white;
}

void Texture::Resize(int width, int height, Color32 fill) {
    constexpr int MaxSide = 16384;
    if (width < 0 || height < 0 || width > MaxSide || height > MaxSide) throw ArgumentError("no texture has that size");
    size = {width, height};
    pixels.assign(static_cast<std::size_t>(width) * height, fill);
    // Storage from glTexStorage2D cannot change size, so the old texture goes and Bind makes
    // another.
    name = {};
}

void Texture::SetPixels(std::span<const Color32> colors) { SetPixels({}, size, colors); }

void Texture::SetPixels(Vector2Int corner, Vector2Int blockSize, std::span<const Color32> colors) {
    const Vector2Int end = corner + blockSize;
    // The smallest of the six is negative if any edge sticks out: in a 4x4 image, corner (3, 0)
    // with block (2, 1) ends at x = 5, which gives -1.
    const bool inside = std::min({corner.x, corner.y, blockSize.x, blockSize.y, size.x - end.x, size.y - end.y}) >= 0;
    if (!inside || CountOf(colors) != blockSize.x * blockSize.y) throw ArgumentError("the pixels do not fit");
    for (int row = 0; row < blockSize.y; ++row) {
        std::copy_n(colors.begin() + row * blockSize.x, blockSize.x,
                    pixels.begin() + (corner.y + row) * size.x + corner.x);
    }
    // An empty band must not join the minimum, or its 0 would pull in every row from the top.
    // Changes to rows 2 and 10 give one band, 2 up to 11.
    firstStaleRow = firstStaleRow < endStaleRow ? std::min(firstStaleRow, corner.y) : corner.y;
    endStaleRow = std::max(endStaleRow, end.y);
}

void Texture::Bind(int unit) const {
    if (pixels.empty()) return White().Bind(unit);
    if (!name) {
        name = GpuName(GpuName::Kind::Texture);
        gl::BindTexture(unit, name);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
        firstStaleRow = 0;
        endStaleRow = size.y;
    }
    gl::BindTexture(unit, name);
    // Set at each bind, since both fields are public and may change without a new upload.
    gl::SetSampling(smooth, repeat);
    if (firstStaleRow < endStaleRow) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstStaleRow, size.x, endStaleRow - firstStaleRow, GL_RGBA,
                        GL_UNSIGNED_BYTE, &pixels[firstStaleRow * size.x]);
        firstStaleRow = endStaleRow = 0;
    }
}

}  // namespace engine
