/*
 * Shuffles integer spans in place, measures texts, makes pre-sized hash sets and renders spans as
 * one string. The `Log` overloads pick a template by element type: numbers go through `Joined`,
 * colours through `Blocks`.
 */
#include "core/extensions/CollectionExt.h"

#include "core/extensions/ColorExt.h"
#include "core/extensions/NumberExt.h"
#include "core/reflection/ValueText.h"
#include "core/text/Unicode.h"

using namespace engine;
using namespace VelmoraCore;

namespace arrayExt {
namespace {

template <class Number> std::string Joined(std::span<const Number> values) {
    std::string text;
    // The separator goes in only once there is text, so 1, 2, 3 gives `1 | 2 | 3`, and an empty
    // span an empty string.
    for (const Number& value : values)
        text += (text.empty() ? "" : " | ") + Reflection::ValueText(TypeOf<Number>(), &value);
    return text;
}

template <class AnyColor> std::string Blocks(std::span<const AnyColor> colors) {
    std::string text;
    for (const AnyColor color : colors) text += "<color=" + colorExt::ToHex(color) + ">█</color>";
    return text;
}

}  // namespace

void RandomizeRange(std::span<int> array, Random& random, int length) {
    for (int& element : Used(array, length)) std::swap(element, array[randomExt::Range(random, 0, length)]);
}

int MaxStringLength(std::span<const std::string> texts) {
    // Stays 0 for an empty span.
    int longest = 0;
    for (const std::string& text : texts) longest = std::max(longest, Text::CharacterCount(text));
    return longest;
}

std::string Log(std::span<const int> values) { return Joined(values); }
std::string Log(std::span<const float> values) { return Joined(values); }
std::string Log(std::span<const Color> colors) { return Blocks(colors); }
std::string Log(std::span<const Color32> colors) { return Blocks(colors); }

}  // namespace arrayExt

std::unordered_set<int> HashSetInit::Get(int capacity) {
    std::unordered_set<int> set;
    // A negative capacity counts as 0: cast as it is, -1 would become the largest `std::size_t`,
    // and `reserve` would throw.
    set.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
    return set;
}
