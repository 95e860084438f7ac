#pragma once

#include <algorithm>
#include <list>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/types/Errors.h"

/// For any contiguous array. One that comes with a `length` is a buffer of which that many slots are in use:
/// the operation returns the new length and leaves the slots beyond it alone. A bad position throws `IndexError`.
namespace arrayExt {

template <class Array> using Element = std::ranges::range_value_t<Array>;

/// The slots in use.
template <class Array> auto Used(Array& array, int length) {
    if (length > engine::CountOf(array)) engine::ThrowBadIndex(length - 1, std::size(array));
    return std::span(array).first(static_cast<std::size_t>(std::max(length, 0)));
}

/// At least `length` if it is not there.
template <class Array> int IndexOf(const Array& array, const Element<Array>& thing, int length) {
    const auto used = Used(array, length);
    return static_cast<int>(std::find(used.begin(), used.end(), thing) - used.begin());
}

template <class Array> bool Contains(const Array& array, const Element<Array>& thing, int length) {
    return IndexOf(array, thing, length) < length;
}

/// Does nothing to a full buffer.
template <class Array> int Add(Array& array, Element<Array> thing, int length) {
    if (length >= engine::CountOf(array)) return length;
    engine::At(array, length) = std::move(thing);
    return length + 1;
}

/// Plugs the hole with the last element.
template <class Array> int PlugRemoveAt(Array& array, int index, int length) {
    if (index >= length) return length;
    engine::At(array, index) = engine::At(array, length - 1);
    return length - 1;
}

/// Keeps the order.
template <class Array> int ShiftRemoveAt(Array& array, int index, int length) {
    if (index >= length) return length;
    const auto used = Used(array, length);
    auto* hole = &engine::At(used, index);
    std::copy(hole + 1, used.data() + length, hole);
    return length - 1;
}

template <class Array> int PlugRemove(Array& array, const Element<Array>& thing, int length) {
    return PlugRemoveAt(array, IndexOf(array, thing, length), length);
}

template <class Array> int ShiftRemove(Array& array, const Element<Array>& thing, int length) {
    return ShiftRemoveAt(array, IndexOf(array, thing, length), length);
}

/// Only the first `a`.
template <class Array> void Replace(Array& array, const Element<Array>& a, const Element<Array>& b, int length) {
    if (const int index = IndexOf(array, a, length); index < length) array[index] = b;
}

template <class Array> void Reverse(Array& array, int length) { std::ranges::reverse(Used(array, length)); }

template <class Array> Array& SetAll(Array& array, const Element<Array>& value) {
    std::ranges::fill(array, value);
    return array;
}

template <class Array> void Clear(Array& array) { SetAll(array, Element<Array>{}); }

template <class Array> std::vector<Element<Array>> Copy(const Array& array) {
    return {std::begin(array), std::end(array)};
}

/// As many elements as both have.
template <class Array, class Other> void CopyFrom(Array& array, const Other& other) {
    std::copy_n(std::begin(other), std::min(std::size(array), std::size(other)), std::begin(array));
}

template <class Array> Array& Randomize(Array& array) {
    for (auto& element : array) std::swap(element, array[engine::Random::Global().RangeInt(0, engine::CountOf(array))]);
    return array;
}

/// Shuffles the slots in use. An array of ints is first filled with its indices.
template <class Array> void RandomizeRange(Array& array, int length) {
    auto used = Used(array, length);
    if constexpr (std::is_same_v<Element<Array>, int>) {
        for (int i = 0; i < length; ++i) used[i] = i;
    }
    Randomize(used);
}

/// Shuffles what is there.
void RandomizeRange(std::span<int> array, engine::Random& random, int length);

/// In characters.
int MaxStringLength(std::span<const std::string> texts);

/// "1 | 2 | 3".
std::string Log(std::span<const int> values);
std::string Log(std::span<const float> values);
/// A block of each colour, in rich text.
std::string Log(std::span<const engine::Color> colors);
std::string Log(std::span<const engine::Color32> colors);

}  // namespace arrayExt

namespace listExt {

using arrayExt::Log, arrayExt::MaxStringLength, arrayExt::Randomize;

template <class T> T& GetAdd(std::vector<T>& list, std::type_identity_t<T> thing) {
    return list.emplace_back(std::move(thing));
}

/// `other` may be the list itself.
template <class T> void AddRange(std::vector<T>& list, const std::vector<T>& other) {
    for (std::size_t i = 0, count = other.size(); i < count; ++i) list.push_back(other[i]);
}

template <class T> T GetRemoveAt(std::vector<T>& list, int index) {
    T removed = std::move(engine::At(list, index));
    list.erase(list.begin() + index);
    return removed;
}

template <class T> T GetRemoveLast(std::vector<T>& list) { return GetRemoveAt(list, engine::CountOf(list) - 1); }

/// True if it was added.
template <class T> bool AddUnique(std::vector<T>& list, std::type_identity_t<T> thing) {
    if (std::find(list.begin(), list.end(), thing) != list.end()) return false;
    list.push_back(std::move(thing));
    return true;
}

/// Removes the first one; true if there was one.
template <class T> bool RemoveIfInList(std::vector<T>& list, const std::type_identity_t<T>& thing) {
    const auto found = std::find(list.begin(), list.end(), thing);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

template <class T> void CopyFrom(std::vector<T>& list, const std::vector<T>& other) { list = other; }

/// Stirs [start, end) by swapping its first element with a random one, once for each element.
template <class T> std::vector<T>& RandomizeRange(std::vector<T>& list, int start, int end) {
    for (int i = start; i < end; ++i) {
        std::swap(engine::At(list, start), engine::At(list, start + engine::Random::Global().RangeInt(0, end - start)));
    }
    return list;
}

}  // namespace listExt

namespace HashSetInit {

/// Empty, with room for that many.
std::unordered_set<int> Get(int capacity);

}  // namespace HashSetInit

namespace LinkedListInit {

/// Empty. A linked list has no room to set aside.
inline std::list<int> Get(int /*capacity*/) { return {}; }

}  // namespace LinkedListInit
