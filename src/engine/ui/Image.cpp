/*
 * Draws an image in one of three ways, chosen in `Image::Draw`: a fitted sprite, a plain
 * rectangle, or a rounded, hollow or soft one. The first two go through `Painter`, which gives
 * each corner its own opacity and follows the frame's axes. The third goes to `Overlay` with a
 * single colour and an upright rectangle.
 */
#include "engine/ui/Image.h"

#include "engine/render/Overlay.h"
#include "engine/ui/PixelFrame.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

/// Colours the parts of an image by where they lie in it.
struct Painter {
    PixelFrame frame;
    Color color;
    Vector2 opacityAcross, opacityUp;

    // The two ramps multiply. With `opacityAcross` {0, 1} and `opacityUp` {1, 0.5}, the middle
    // gets 0.5 * 0.75 = 0.375 of the colour's alpha.
    Color At(float x, float y) const {
        const float opacity = Math::Lerp(opacityAcross.x, opacityAcross.y, x / frame.size.x) *
                              Math::Lerp(opacityUp.x, opacityUp.y, y / frame.size.y);
        return {color.r, color.g, color.b, color.a * opacity};
    }

    void Draw(Rect area, Rect texels) const {
        const Vector2 min = area.Min(), max = area.Max();
        frame.Draw(area, texels, {At(min.x, min.y), At(max.x, min.y), At(max.x, max.y), At(min.x, max.y)});
    }
};

// The smaller of the two ratios keeps the sprite's shape. A 100 by 100 sprite in a room of 200 by
// 50 is scaled by 0.5 to 50 by 50, and starts at x 75, y 0.
void DrawSprite(const Painter& painter, const Sprite& sprite) {
    const Vector2 room = painter.frame.size;
    const Vector2 fitted =
        sprite.size * Math::Min(Math::Ratio(room.x, sprite.size.x), Math::Ratio(room.y, sprite.size.y));
    const Vector2 size{std::round(fitted.x), std::round(fitted.y)};
    if (size.x < 1 || size.y < 1) return;

    // Only the bitmap is limited to the atlas's largest size; a bigger sprite is still drawn at
    // its full `size`, with the texels stretched over it.
    const Vector2 stored = size * Math::Min(1, Atlas::LargestBitmap / Math::Max(size.x, size.y));
    const int width = Math::RoundToInt(stored.x), height = Math::RoundToInt(stored.y);
    const Atlas::Patch& patch = Atlas::Get({Atlas::Picture, sprite.InstanceId(), width, height},
                                           [&] { return sprite.Rasterise(width, height); });
    // Rounding down keeps the corner on a whole pixel of the frame when the spare room is odd.
    painter.Draw({std::floor((room.x - size.x) / 2), std::floor((room.y - size.y) / 2), size.x, size.y}, patch.texels);
}

}  // namespace

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Requires<RectTransform>();
    type.Field("color", &Graphic::color);
    type.Field("pointerTarget", &Graphic::pointerTarget);
}

void Image::Describe(TypeBuilder<Image>& type) {
    type.Base<Graphic>();
    type.Requires<RectTransform>();
    type.Field("sprite", &Image::sprite);
    type.Field("cornerRadius", &Image::cornerRadius).AtLeast(0);
    type.Field("outline", &Image::outline).AtLeast(0);
    type.Field("softness", &Image::softness).AtLeast(0);
    type.Field("opacityAcross", &Image::opacityAcross);
    type.Field("opacityUp", &Image::opacityUp);
}

void Image::Draw(const Placement& placement, float opacity) const {
    const Painter painter{
        PixelFrame::Of(placement), {color.r, color.g, color.b, color.a * opacity}, opacityAcross, opacityUp};
    const Vector2 size = painter.frame.size;
    // Has to come before any drawing, since `Painter::At` divides by the size.
    if (size.x <= 0 || size.y <= 0) return;
    if (sprite) return DrawSprite(painter, *sprite);

    if (cornerRadius == 0 && outline == 0 && softness == 0) return painter.Draw({0, 0, size.x, size.y}, Atlas::Solid());

    // Lengths are in the image's units and become pixels by the vertical scale alone. The edge
    // always fades over at least one pixel.
    const float scale = placement.Scale().y;
    const Vector2 corner = painter.frame.origin;
    Overlay::DrawRoundedRect({corner.x, corner.y, size.x, size.y}, cornerRadius * scale, painter.color, outline * scale,
                             Math::Max(softness * scale, 1));
}

}  // namespace engine
