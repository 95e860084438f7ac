#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/types/Errors.h"

namespace Pathfinding {

/// A small map from hashes that keeps its entries in the order they were added.
template <class Value> class OrderedMap {
public:
    using Entry = std::pair<int, Value>;

    bool Contains(int key) const { return IndexOf(key) < size(); }
    /// Throws `IndexError` if the key is absent.
    const Value& At(int key) const { return engine::At(entries, IndexOf(key)).second; }
    /// Adds the key if it is absent.
    Value& operator[](int key) {
        const std::size_t index = IndexOf(key);
        return (index < size() ? entries[index] : entries.emplace_back(key, Value{})).second;
    }
    void Remove(int key) {
        std::erase_if(entries, [key](const Entry& entry) { return entry.first == key; });
    }
    void Clear() { entries.clear(); }

    std::size_t size() const { return entries.size(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::size_t IndexOf(int key) const { return std::ranges::find(entries, key, &Entry::first) - entries.begin(); }

    std::vector<Entry> entries;
};

namespace PathfindingUtilities {

constexpr engine::Vector2 ToVec2(engine::Vector3 vec) { return engine::XZ(vec); }
constexpr engine::Vector3 ToVec3(engine::Vector2 vec, float height) { return engine::FromXZ(vec, height); }

/// Counter-clockwise.
engine::Vector2 RotateVector(engine::Vector2 vec, float radians);

inline bool AlmostEqual(engine::Vector2 a, engine::Vector2 b, float tolerance) { return Near(a, b, tolerance); }
inline bool AlmostEqual(float a, float b, float tolerance) { return std::abs(a - b) < tolerance; }

template <class Item> void AddToDictList(OrderedMap<std::vector<Item>>& map, int key, Item item) {
    map[key].push_back(std::move(item));
}

/// `splits` evenly spaced vectors as long as `a`, counter-clockwise between `a` and `b`.
std::vector<engine::Vector2> SplitArc(engine::Vector2 a, engine::Vector2 b, int splits);

engine::Vector2 GetClosestPointOnLineSegment(engine::Vector2 a, engine::Vector2 b, engine::Vector2 point);

/// Orders vectors by their angle from the x axis, over (-180, 180]: negative, zero or positive.
/// It is exact, so it is safe to sort by.
int VectorPolarCompare(engine::Vector2 p, engine::Vector2 q);

}  // namespace PathfindingUtilities
}  // namespace Pathfinding
