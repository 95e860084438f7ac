#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/ui/Font.h"

namespace engine {

struct GuiStyle {
    Ref<Font> font;  ///< `Font::Monospaced` if empty.
    int fontSize = 14;
    bool bold = false;
    Color textColor = Color::White;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool richText = true;  ///< "<color=#RRGGBB>" and "</color>" colour what is between them.

    static void Describe(TypeBuilder<GuiStyle>& type);

    /// In pixels. It may be called at any time.
    Vector2 CalcSize(std::string_view text) const;
};

class GuiSkin : public Asset {
public:
    GuiStyle label;
    Color boxColor{0.04f, 0.04f, 0.06f, 0.85f};

    static void Describe(TypeBuilder<GuiSkin>& type);
};

/// Immediate drawing for developer tools, from `OnGui`. Rectangles are in pixels from the upper-left corner of the
/// window, with y down. Every pass begins with the default skin and a white background colour.
namespace Gui {

GuiSkin& Skin();
/// An empty one selects the default skin.
void SetSkin(Ref<GuiSkin> skin);
/// Multiplies the skin's box colour.
void SetBackgroundColor(Color color);

void Box(Rect rect);
/// A plain rectangle of exactly this colour.
void Fill(Rect rect, Color color);
void Label(Rect rect, std::string_view text);
void Label(Rect rect, std::string_view text, const GuiStyle& style);

/// A box that just holds the text, with its upper left corner at `corner`.
void Panel(Vector2 corner, std::string_view text);
Vector2 PanelSize(std::string_view text);

/// For the loop: calls every `OnGui`. Unless `drawn`, what they draw is dropped.
void RunPass(bool drawn);

}  // namespace Gui
}  // namespace engine
