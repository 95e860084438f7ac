#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

template <class T> class TypeBuilder;

/// Names a parameter or a state of an animator graph, by its text or by the hash of that.
struct AnimatorId {
    int hash = 0;

    constexpr AnimatorId() = default;
    constexpr AnimatorId(int nameHash) : hash(nameHash) {}
    constexpr AnimatorId(std::string_view name) {
        std::uint32_t bits = 2166136261u;
        for (const char c : name) bits = (bits ^ static_cast<unsigned char>(c)) * 16777619u;
        hash = static_cast<int>(bits);
    }
    constexpr AnimatorId(const char* name) : AnimatorId(std::string_view(name)) {}
    AnimatorId(const std::string& name) : AnimatorId(std::string_view(name)) {}

    /// In data: the name.
    static void Describe(TypeBuilder<AnimatorId>& type);

    bool operator==(const AnimatorId&) const = default;
};

}  // namespace engine
