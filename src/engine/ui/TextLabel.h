#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// UTF-8 text, rasterised at the size it has on the screen. It may overflow its rectangle.
class TextLabel : public Graphic {
public:
    std::string text;
    Ref<Font> font;  ///< `Font::Default` if empty.
    float fontSize = 24;
    bool bold = false;
    TextAlignment alignment = TextAlignment::Center;
    bool richText = true;     ///< "<color=#RRGGBB>" and "</color>" colour what is between them.
    bool wrap = false;        ///< Lines break at the rectangle's width.
    bool autoSize = false;    ///< Shrinks below `fontSize` as far as it must to fit the rectangle.
    float letterSpacing = 0;  ///< A share of the font size, added between characters.
    float lineSpacing = 1;
    Color shadow = Color::Clear;

    static void Describe(TypeBuilder<TextLabel>& type);

    /// The room that the text takes at `fontSize`, in its own units.
    Vector2 PreferredSize() const;

    void Draw(const Placement& placement, float opacity) const override;
};

}  // namespace engine
