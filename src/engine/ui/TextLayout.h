#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/PixelFrame.h"

namespace engine {

class Typeface;

/// Removes the first character from UTF-8 text, which must not be empty. A malformed byte reads as U+FFFD.
char32_t TakeCharacter(std::string_view& text);

/// Text set in lines, in pixels. Setting it again reuses its memory.
class TextLayout {
public:
    struct Style {
        const Font& font;
        int pixelSize = 0;
        bool bold = false;
        bool richText = true;
        Color color = Color::White;
        float wrapWidth = Math::Infinity;
        float letterSpacing = 0, lineSpacing = 1;
    };

    /// One for callers that set text, use it and are done.
    static TextLayout& Shared();

    TextLayout& Set(std::string_view text, const Style& style);

    Vector2 Size() const;
    void Draw(const PixelFrame& frame, TextAlignment alignment) const { Draw(frame, alignment, std::nullopt); }
    /// The same letters all in one colour.
    void Draw(const PixelFrame& frame, TextAlignment alignment, std::optional<Color> silhouette) const;

private:
    struct Letter {
        char32_t character;
        Color color;
        float x = 0;
    };

    struct Line {
        int first = 0, end = 0;
        float width = 0;
    };

    void Parse(std::string_view text, const Style& style);
    bool TakeColorTag(std::string_view& text, float opacity);
    /// Returns the first letter of the next line.
    int SetLine(int first, float wrapWidth, float spacing);

    Typeface* face = nullptr;
    float lineStep = 0;
    std::vector<Letter> letters;
    std::vector<Line> lines;
    std::vector<Color> openColors;
};

}  // namespace engine
