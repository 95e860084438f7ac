/*
 * Measures and draws a label by handing its fields, as a style in screen pixels, to the one shared
 * TextLayout. Measuring and drawing each set that layout anew, so neither relies on what it held
 * before, and both overwrite what another caller had set there. Sizes become pixels through the
 * vertical scale of the placement, and only the measuring path divides back into the label's own
 * units.
 */
#include "engine/ui/TextLabel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

constexpr int SmallestAutoSize = 6;
constexpr float ShadowDropPerSize = 0.06f;

TextLayout::Style StyleOf(const TextLabel& label, float pixelsPerUnit, float widthInPixels) {
    return {.font = label.font ? *label.font : Font::Default(),
            .pixelSize = Math::RoundToInt(label.fontSize * pixelsPerUnit),
            .bold = label.bold,
            .richText = label.richText,
            .color = label.color,
            .wrapWidth = label.wrap ? widthInPixels : Math::Infinity,
            .letterSpacing = label.letterSpacing,
            .lineSpacing = label.lineSpacing};
}

bool Fits(Vector2 size, Vector2 room) { return size.x <= room.x && size.y <= room.y; }

}  // namespace

void TextLabel::Describe(TypeBuilder<TextLabel>& type) {
    type.Base<Graphic>();
    type.Requires<RectTransform>();
    type.Field("text", &TextLabel::text);
    type.Field("font", &TextLabel::font);
    type.Field("fontSize", &TextLabel::fontSize).AtLeast(0);
    type.Field("bold", &TextLabel::bold);
    type.Field("alignment", &TextLabel::alignment);
    type.Field("richText", &TextLabel::richText);
    type.Field("wrap", &TextLabel::wrap);
    type.Field("autoSize", &TextLabel::autoSize);
    type.Field("letterSpacing", &TextLabel::letterSpacing);
    type.Field("lineSpacing", &TextLabel::lineSpacing).AtLeast(0);
    type.Field("shadow", &TextLabel::shadow);
}

Vector2 TextLabel::PreferredSize() const {
    const Placement placement = GetComponent<RectTransform>()->GetPlacement();
    const float scale = placement.Scale().y;
    // With wrap on, lines break at the rectangle's present width, so the height returned depends
    // on that width.
    return TextLayout::Shared().Set(text, StyleOf(*this, scale, PixelFrame::Of(placement).size.x)).Size() / scale;
}

void TextLabel::Draw(const Placement& placement, float opacity) const {
    const PixelFrame frame = PixelFrame::Of(placement);
    TextLayout::Style style = StyleOf(*this, placement.Scale().y, frame.size.x);
    if (text.empty() || style.pixelSize < 1) return;
    style.color.a *= opacity;

    TextLayout& layout = TextLayout::Shared().Set(text, style);
    // Integer division takes off at least one pixel a round, so the loop ends: 40 goes to 37, 34,
    // 31 and on, and 7 goes to 6, where it stops even if the text still overflows.
    while (autoSize && !Fits(layout.Size(), frame.size) && style.pixelSize > SmallestAutoSize) {
        style.pixelSize = style.pixelSize * 15 / 16;
        layout.Set(text, style);
    }

    // Drawn before the text, so that the letters cover it.
    if (shadow.a > 0) {
        PixelFrame lowered = frame;
        // Rounded up, so the drop is at least one whole pixel: size 24 gives 1.44, hence 2.
        lowered.origin -= frame.up * std::ceil(static_cast<float>(style.pixelSize) * ShadowDropPerSize);
        // The style's alpha already includes the opacity, so the shadow fades along with the text.
        layout.Draw(lowered, alignment, Color{shadow.r, shadow.g, shadow.b, shadow.a * style.color.a});
    }
    layout.Draw(frame, alignment);
}

}  // namespace engine
