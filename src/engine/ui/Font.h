#pragma once

#include "engine/assets/Asset.h"

namespace engine {

/// A typeface. A character is taken from the first of its files that has it.
class Font : public Asset {
public:
    std::vector<std::string> files;  ///< Paths in the packaged data.
    std::string boldFile;            ///< Tried first for bold text.

    static void Describe(TypeBuilder<Font>& type);

    /// "fonts/sans" and "fonts/mono".
    static Font& Default();
    static Font& Monospaced();

    /// Whether it has every character of the text.
    bool CanDraw(std::string_view text) const;
};

/// Where text sits in its rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

void Describe(TypeBuilder<TextAlignment>& type);

}  // namespace engine
