#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace VelmoraCore::Persistence {

/// A small table of (key, value) pairs, oldest key first. Lookups are linear.
template <class T, class SameKey = std::equal_to<std::string_view>> class OrderedTable {
public:
    using Entry = std::pair<std::string, T>;

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    std::size_t size() const { return entries.size(); }

    /// Null if the key is absent.
    const T* Find(std::string_view key) const {
        const auto found = Position(key);
        return found == end() ? nullptr : &found->second;
    }
    T* Find(std::string_view key) { return const_cast<T*>(static_cast<const OrderedTable&>(*this).Find(key)); }

    /// Adds the key if it is absent.
    T& operator[](std::string_view key) {
        T* found = Find(key);
        return found ? *found : entries.emplace_back(key, T{}).second;
    }

    /// True if the key was there.
    bool Remove(std::string_view key) {
        const auto found = Position(key);
        if (found == end()) return false;
        entries.erase(found);
        return true;
    }
    void Clear() { entries.clear(); }

    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const Entry& entry : entries) keys.push_back(entry.first);
        return keys;
    }

private:
    auto Position(std::string_view key) const {
        return std::find_if(begin(), end(), [&](const Entry& entry) { return SameKey()(entry.first, key); });
    }

    std::vector<Entry> entries;
};

}  // namespace VelmoraCore::Persistence
