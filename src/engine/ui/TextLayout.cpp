/*
 * Turns UTF-8 text into coloured letters, breaks them into lines and draws them glyph by glyph
 * into a pixel frame. Set picks the typeface, parses the text and then lays out line after line;
 * Size and Draw only read what it left, so Set must come first. A line is a range of indices into
 * the letters, and a letter's x counts from the start of its own line.
 */
#include "engine/ui/TextLayout.h"

#include <bit>

#include "engine/ui/Typeface.h"

namespace engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr std::string_view OpeningTag = "<color=", ClosingTag = "</color>";

/// Chinese has no spaces: a line may end after any character, but must not begin with a stop.
bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr char32_t FirstIdeograph = 0x2E80;
    constexpr std::u32string_view Stops = U"，。、！？：；）」』…";
    // A space allows a break whatever follows it. Inside a word of Latin letters there is no
    // break, so a long word stays whole.
    return before == ' ' || (before >= FirstIdeograph && Stops.find(after) == Stops.npos);
}

/// The share of the spare room that lies left of the text, and above it.
Vector2 SharesOf(TextAlignment alignment) {
    // The value is read as a cell in rows of three: 5 gives remainder 2 and quotient 1, hence
    // shares of 1 and 0.5, which is flush right and midway down.
    const std::div_t cell = std::div(static_cast<int>(alignment), 3);
    return Vector2{static_cast<float>(cell.rem), static_cast<float>(cell.quot)} / 2;
}

}  // namespace

char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The count of leading one bits is the length of the sequence. For E4 B8 AD it is 3, the mask
    // keeps 4 from the lead byte, and six bits from each later byte make U+4E2D.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return Replacement;

    char32_t character = lead & (0x7Fu >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks the sequence stays in the text and is read as the start of the next
        // character, so a cut sequence does not swallow a good letter.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return Replacement;
        character = character << 6 | static_cast<char32_t>(text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return character;
}

TextLayout& TextLayout::Shared() {
    static TextLayout layout;
    return layout;
}

TextLayout& TextLayout::Set(std::string_view text, const Style& style) {
    face = &Typeface::Of(style.font, style.bold, style.pixelSize);
    lineStep = std::round(face->LineHeight() * style.lineSpacing);
    Parse(text, style);

    lines.clear();
    const float spacing = std::round(style.letterSpacing * static_cast<float>(style.pixelSize));
    // The test is <= so that empty text still gets one line, and text that ends in a newline gets
    // an empty last one. Size therefore finds at least one line.
    for (int next = 0; next <= CountOf(letters);) next = SetLine(next, style.wrapWidth, spacing);
    return *this;
}

void TextLayout::Parse(std::string_view text, const Style& style) {
    letters.clear();
    // The base colour stays at the bottom of the stack, because a closing tag pops only when more
    // than one colour is open.
    openColors.assign(1, style.color);
    while (!text.empty()) {
        if (style.richText && TakeColorTag(text, style.color.a)) continue;
        const char32_t character = TakeCharacter(text);
        // Dropping the carriage return makes a CR LF pair count as a single line break.
        if (character != '\r') letters.push_back({character == '\t' ? ' ' : character, openColors.back()});
    }
}

// Returns false without touching the text if there is no valid tag here, so a stray closing tag or
// an unreadable colour is shown as ordinary letters.
bool TextLayout::TakeColorTag(std::string_view& text, float opacity) {
    if (text.starts_with(ClosingTag) && openColors.size() > 1) {
        openColors.pop_back();
        text.remove_prefix(ClosingTag.size());
        return true;
    }
    if (!text.starts_with(OpeningTag)) return false;

    const std::size_t end = text.find('>');
    if (end == text.npos) return false;
    const auto color = Color::FromHex(text.substr(OpeningTag.size(), end - OpeningTag.size()));
    if (!color) return false;
    openColors.push_back({color->r, color->g, color->b, color->a * opacity});
    text.remove_prefix(end + 1);
    return true;
}

int TextLayout::SetLine(int first, float wrapWidth, float spacing) {
    Line line{first, first};
    Line toLastBreak = line;
    for (; line.end < CountOf(letters) && At(letters, line.end).character != '\n'; ++line.end) {
        Letter& letter = At(letters, line.end);
        letter.x = 0;
        if (line.end > first) {
            const Letter& before = At(letters, line.end - 1);
            // The width still ends at the previous letter here. With advances of 10, spacing 1 and
            // no kerning, letters start at 0, 11 and 22.
            letter.x = line.width + spacing + face->Kerning(before.character, letter.character);
            if (MayBreakBetween(before.character, letter.character)) {
                // A break after a space measures only up to that space, so it does not push
                // centred or right-aligned text aside.
                toLastBreak = {first, line.end, before.character == ' ' ? before.x : line.width};
            }
        }
        line.width = letter.x + face->Advance(letter.character);
        // Spaces may hang over the edge without causing a break. Without an earlier break the line
        // runs on, which also ensures that each call moves past its first letter.
        if (line.width > wrapWidth && letter.character != ' ' && toLastBreak.end > first) {
            lines.push_back(toLastBreak);
            return toLastBreak.end;
        }
    }
    lines.push_back(line);
    // Steps over the newline, or past the end of the letters, which stops the loop in Set.
    return line.end + 1;
}

Vector2 TextLayout::Size() const {
    float width = 0;
    for (const Line& line : lines) width = Math::Max(width, line.width);
    return {width, face->LineHeight() + lineStep * static_cast<float>(lines.size() - 1)};
}

void TextLayout::Draw(const PixelFrame& frame, TextAlignment alignment, std::optional<Color> silhouette) const {
    const Vector2 shares = SharesOf(alignment);
    // The frame's y runs upward. With a frame 100 high, text 40 high, a share of 0.5 and an ascent
    // of 16, 30 pixels stay free above and the first baseline is at 54.
    float baseline = frame.size.y - std::floor((frame.size.y - Size().y) * shares.y) - face->Ascent();
    for (const Line& line : lines) {
        const float left = std::floor((frame.size.x - line.width) * shares.x);
        for (int i = line.first; i < line.end; ++i) {
            const Letter& letter = At(letters, i);
            const auto& [texels, offset] = face->PatchOf(letter.character);
            frame.Draw({left + letter.x + offset.x, baseline + offset.y, texels.width, texels.height}, texels,
                       silhouette.value_or(letter.color));
        }
        baseline -= lineStep;
    }
}

}  // namespace engine
