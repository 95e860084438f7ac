/*
 * Opens font files through SDL_ttf and serves measures and glyph bitmaps for a font at one weight
 * and pixel size. Typefaces are kept in a map and share the open files, one for each path, so they
 * set their own size on a file before they measure or draw with it. The choice of file for a
 * character is made once and then used for its advance, kerning and bitmap. ReleaseAll ends the
 * life of every typeface and file handed out before.
 */
#include "engine/ui/Typeface.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/platform/Files.h"
#include "engine/ui/Font.h"

namespace engine {

/// One open file, which serves every size.
class FontFile {
public:
    FontFile(const std::string& path, int fileId) : id(fileId) {
        const auto onDisk = Files::FindData(path);
        if (!onDisk) throw DataError(path + ": there is no such font file");
        // SDL_ttf counts its initialisations, so each open file holds one and gives it back when
        // it is destroyed.
        if (TTF_Init() != 0) throw Error(std::string("Text cannot be drawn: ") + TTF_GetError());
        font = TTF_OpenFont(onDisk->c_str(), size);
        // No destructor runs when a constructor throws, so the initialisation is undone here. The
        // message is copied first, because it lives in the library's buffer.
        if (!font) {
            const std::string problem = TTF_GetError();
            TTF_Quit();
            throw DataError(path + ": " + problem);
        }
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A copy would close the same font handle twice.
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    ~FontFile() {
        TTF_CloseFont(font);
        TTF_Quit();
    }

    bool Provides(char32_t character) const { return TTF_GlyphIsProvided32(font, character) != 0; }

    // The size belongs to the shared handle, so a caller must ask for its size just before each
    // use; another typeface may have changed it since.
    TTF_Font* AtSize(int pixels) {
        if (size != pixels) TTF_SetFontSize(font, size = pixels);
        return font;
    }

    const int id;

private:
    int size = 16;
    TTF_Font* font = nullptr;
};

namespace {

/// Keeps the widest glyph within what the atlas takes.
constexpr int LargestSize = Atlas::LargestBitmap / 2;

// A std::map does not move its entries when it grows, so the pointers and references given out
// stay valid while more are added.
std::map<std::string, FontFile> openFiles;
std::map<std::tuple<int, bool, int>, Typeface> typefaces;

// The count is taken before the insertion, so files are numbered 0, 1, 2 and so on. For a path
// that is already open the arguments go unused.
FontFile* Open(const std::string& path) { return &openFiles.try_emplace(path, path, CountOf(openFiles)).first->second; }

struct GlyphMetrics {
    int left = 0, right = 0, bottom = 0, top = 0, advance = 0;
};

GlyphMetrics Measure(TTF_Font* font, char32_t character) {
    GlyphMetrics m;
    TTF_GlyphMetrics32(font, character, &m.left, &m.right, &m.bottom, &m.top, &m.advance);
    return m;
}

/// The library draws a glyph as a line of text; this cuts away the empty rows above and below it.
Bitmap Rasterise(TTF_Font* font, char32_t character) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> line(
        TTF_RenderGlyph32_Shaded(font, character, {255, 255, 255, 255}, {0, 0, 0, 255}), &SDL_FreeSurface);
    if (!line) return {};

    const auto row = [&](int y) { return static_cast<const std::uint8_t*>(line->pixels) + y * line->pitch; };
    // The shaded surface has one byte per pixel, and 0 is the background. A blank glyph such as a
    // space loses all its rows and gives a bitmap of height 0.
    const auto isEmpty = [&](int y) { return std::count(row(y), row(y) + line->w, 0) == line->w; };
    int first = 0, end = line->h;
    while (first < end && isEmpty(first)) ++first;
    while (first < end && isEmpty(end - 1)) --end;

    Bitmap bitmap(line->w, end - first);
    // The surface runs from the top down and the bitmap from the bottom up, so the last row that
    // has ink becomes row 0.
    for (int y = 0; y < bitmap.height; ++y) std::copy_n(row(end - 1 - y), line->w, &bitmap(0, y));
    const GlyphMetrics metrics = Measure(font, character);
    const int baseline = std::max(TTF_FontAscent(font), metrics.top);
    // The vertical offset leads from the baseline to the bitmap's bottom edge: a baseline at row
    // 20 and ink that ends at row 25 give -5.
    bitmap.offset = {static_cast<float>(std::min(metrics.left, 0)), static_cast<float>(baseline - end)};
    return bitmap;
}

}  // namespace

Typeface& Typeface::Of(const Font& font, bool bold, int pixelSize) {
    // Sizes beyond the limit share one typeface, so such text comes out smaller than asked.
    const int size = Math::ClampInt(pixelSize, 1, LargestSize);
    return typefaces.try_emplace({font.InstanceId(), bold, size}, font, bold, size).first->second;
}

void Typeface::ReleaseAll() {
    // Typefaces hold bare pointers to the files, so they go first.
    typefaces.clear();
    openFiles.clear();
}

Typeface::Typeface(const Font& font, bool bold, int pixelSize) : size(pixelSize) {
    // The bold file is asked first and the ordinary ones remain as fallbacks, so a character that
    // the bold file lacks still appears.
    if (bold && !font.boldFile.empty()) files.push_back(Open(font.boldFile));
    for (const std::string& path : font.files) files.push_back(Open(path));
    if (files.empty()) throw DataError(font.SourcePath() + ": the font has no files");

    // The first file alone sets the line measures, so a character from a fallback does not shift
    // the lines.
    TTF_Font* first = files.front()->AtSize(size);
    ascent = static_cast<float>(TTF_FontAscent(first));
    lineHeight = static_cast<float>(TTF_FontLineSkip(first));
}

bool Typeface::Provides(char32_t character) const {
    return std::ranges::any_of(files, [&](const FontFile* file) { return file->Provides(character); });
}

const Typeface::Glyph& Typeface::GlyphOf(char32_t character) {
    const auto [entry, isNew] = glyphs.try_emplace(character);
    if (isNew) {
        const auto found = std::ranges::find_if(files, [&](const FontFile* file) { return file->Provides(character); });
        // If no file has the character, the first one stands in, so a glyph always has a file.
        FontFile* file = found == files.end() ? files.front() : *found;
        entry->second = {file, static_cast<float>(Measure(file->AtSize(size), character).advance)};
    }
    return entry->second;
}

float Typeface::Kerning(char32_t left, char32_t right) {
    // The left character fills the upper 32 bits, so "AV" and "VA" are separate entries. Letters
    // from different files keep a kerning of 0.
    const auto [entry, isNew] = kerning.try_emplace(std::uint64_t{left} << 32 | right);
    if (isNew) {
        FontFile* file = GlyphOf(left).file;
        if (file == GlyphOf(right).file) {
            entry->second = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(file->AtSize(size), left, right));
        }
    }
    return entry->second;
}

const Atlas::Patch& Typeface::PatchOf(char32_t character) {
    FontFile& file = *GlyphOf(character).file;
    // The key names the file and not the typeface, so a bold and an ordinary typeface that fall
    // back to the same file at one size share a patch.
    return Atlas::Get({Atlas::Glyph, file.id, size, static_cast<int>(character)},
                      [&] { return Rasterise(file.AtSize(size), character); });
}

}  // namespace engine
