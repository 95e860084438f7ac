/*
 * Describes font assets, supplies the two built-in fonts and tests whether a text can be drawn.
 * Each built-in font is loaded on first request and then held by a static reference.
 */
#include "engine/ui/Font.h"

#include "engine/ui/TextLayout.h"
#include "engine/ui/Typeface.h"

namespace engine {
namespace {

Font& LoadOnce(Ref<Font>& loaded, std::string_view path) {
    // Later calls skip the load and return the same font.
    if (!loaded) loaded = Assets::Load<Font>(path);
    return *loaded;
}

}  // namespace

void Font::Describe(TypeBuilder<Font>& type) {
    type.Field("files", &Font::files);
    type.Field("boldFile", &Font::boldFile);
}

Font& Font::Default() {
    static Ref<Font> font;
    return LoadOnce(font, "fonts/sans");
}

Font& Font::Monospaced() {
    static Ref<Font> font;
    return LoadOnce(font, "fonts/mono");
}

bool Font::CanDraw(std::string_view text) const {
    constexpr int AnySize = 16;
    // The size has no bearing on which characters a face provides, so one is picked arbitrarily.
    const Typeface& face = Typeface::Of(*this, false, AnySize);
    while (!text.empty()) {
        // Takes the character off the front of the text, which is what ends the loop.
        const char32_t character = TakeCharacter(text);
        // A line break needs no glyph. Empty text counts as drawable.
        if (character != '\n' && !face.Provides(character)) return false;
    }
    return true;
}

void Describe(TypeBuilder<TextAlignment>& type) {
    using enum TextAlignment;
    type.Values({{"TopLeft", TopLeft},
                 {"Top", Top},
                 {"TopRight", TopRight},
                 {"Left", Left},
                 {"Center", Center},
                 {"Right", Right},
                 {"BottomLeft", BottomLeft},
                 {"Bottom", Bottom},
                 {"BottomRight", BottomRight}});
}

}  // namespace engine
