/*
 * Draws rectangles and text immediately, in pixels from the window's upper-left corner. `RunPass`
 * resets the skin and the background colour, sets `drawing`, and lets the log console and then the
 * `OnGui` callbacks draw. Boxes, panels and labels all end in `Fill` or in the `Label` that takes
 * a style, and those two test `drawing`. Measuring does not test it, so layout code gets its sizes
 * even in a pass whose drawing is dropped.
 */
#include "engine/ui/Gui.h"

#include "engine/platform/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/LogConsole.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

constexpr float PanelPadding = 5;

Ref<GuiSkin> defaultSkin, currentSkin;
Color backgroundColor = Color::White;
bool drawing = false;

// The layout is shared, so a result has to be measured or drawn before the next call.
TextLayout& Set(std::string_view text, const GuiStyle& style) {
    return TextLayout::Shared().Set(text, {.font = style.font ? *style.font : Font::Monospaced(),
                                           .pixelSize = style.fontSize,
                                           .bold = style.bold,
                                           .richText = style.richText,
                                           .color = style.textColor});
}

// Flips y, because a frame starts at its lower-left corner and counts upwards. In a window 600
// high, a rectangle with y 10 and height 20 ends 30 below the top, so its origin is at 570.
PixelFrame FrameOf(Rect rect) {
    return PixelFrame::Of(
        {.rect = {0, 0, rect.width, rect.height}, .origin = {rect.x, Screen::Size().y - rect.Max().y}});
}

}  // namespace

void GuiStyle::Describe(TypeBuilder<GuiStyle>& type) {
    type.Field("font", &GuiStyle::font);
    type.Field("fontSize", &GuiStyle::fontSize).AtLeast(1);
    type.Field("bold", &GuiStyle::bold);
    type.Field("textColor", &GuiStyle::textColor);
    type.Field("alignment", &GuiStyle::alignment);
    type.Field("richText", &GuiStyle::richText);
}

Vector2 GuiStyle::CalcSize(std::string_view text) const { return Set(text, *this).Size(); }

void GuiSkin::Describe(TypeBuilder<GuiSkin>& type) {
    type.Field("label", &GuiSkin::label);
    type.Field("boxColor", &GuiSkin::boxColor);
}

GuiSkin& Gui::Skin() {
    // An empty `currentSkin` means the default one, which is made on first use and then kept
    // across passes.
    if (currentSkin) return *currentSkin;
    if (!defaultSkin) defaultSkin = Assets::CreateForTheRun<GuiSkin>();
    return *defaultSkin;
}

void Gui::SetSkin(Ref<GuiSkin> skin) { currentSkin = skin; }
void Gui::SetBackgroundColor(Color color) { backgroundColor = color; }

void Gui::Box(Rect rect) { Fill(rect, Skin().boxColor * backgroundColor); }

void Gui::Fill(Rect rect, Color color) {
    if (!drawing) return;
    const PixelFrame frame = FrameOf(rect);
    frame.Draw({0, 0, frame.size.x, frame.size.y}, Atlas::Solid(), color);
}

void Gui::Label(Rect rect, std::string_view text) { Label(rect, text, Skin().label); }

void Gui::Label(Rect rect, std::string_view text, const GuiStyle& style) {
    if (drawing) Set(text, style).Draw(FrameOf(rect), style.alignment);
}

// Measures with the same label style that `Label` draws with, so the box fits. A text of 100 by 28
// gets a box of 110 by 38.
void Gui::Panel(Vector2 corner, std::string_view text) {
    const Vector2 size = Skin().label.CalcSize(text);
    Box({corner.x, corner.y, size.x + 2 * PanelPadding, size.y + 2 * PanelPadding});
    Label({corner.x + PanelPadding, corner.y + PanelPadding, size.x, size.y}, text);
}

Vector2 Gui::PanelSize(std::string_view text) { return Skin().label.CalcSize(text) + Vector2{2, 2} * PanelPadding; }

void Gui::RunPass(bool drawn) {
    currentSkin = {};
    backgroundColor = Color::White;
    drawing = drawn;
    LogConsole::Draw();
    World::Broadcast(Callback::Gui);
    // Cleared again so that calls made between passes draw nothing.
    drawing = false;
}

}  // namespace engine
