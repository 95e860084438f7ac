#pragma once

#include <unordered_map>

#include "engine/ui/Atlas.h"

namespace engine {

class Font;
class FontFile;

/// A font in one weight and one size in pixels. Each measure is asked of the font's files once and then remembered.
class Typeface {
public:
    /// Valid until `ReleaseAll`. Throws `DataError` if a file of the font cannot be read.
    static Typeface& Of(const Font& font, bool bold, int pixelSize);
    static void ReleaseAll();

    Typeface(const Font& font, bool bold, int pixelSize);

    /// From the top of a line to its baseline.
    float Ascent() const { return ascent; }
    float LineHeight() const { return lineHeight; }

    bool Provides(char32_t character) const;
    float Advance(char32_t character) { return GlyphOf(character).advance; }
    float Kerning(char32_t left, char32_t right);
    const Atlas::Patch& PatchOf(char32_t character);

private:
    struct Glyph {
        FontFile* file;
        float advance;
    };

    const Glyph& GlyphOf(char32_t character);

    std::vector<FontFile*> files;
    int size;
    float ascent = 0, lineHeight = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<std::uint64_t, float> kerning;
};

}  // namespace engine
