#pragma once

#include <string>
#include <string_view>

#include "engine/types/Object.h"

namespace engine {

class Data;

/// The 32 layers, named in data/layers.json.
namespace Layers {

inline constexpr int Count = 32;

/// -1 for a name that no layer has.
int FromName(std::string_view name);
/// A layer given in data by name or number.
int Read(const Data& data);

}  // namespace Layers

/// A set of layers. In data: a list of names or numbers, "all", or { "except": [...] }.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    /// Empty for a number that is no layer.
    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < Layers::Count ? 1u << layer : 0}; }
    static LayerMask Named(std::initializer_list<std::string_view> names);
    static void Describe(TypeBuilder<LayerMask>& type);

    constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.bits | b.bits}; }
    friend constexpr LayerMask operator~(LayerMask mask) { return {~mask.bits}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
