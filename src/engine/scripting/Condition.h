#pragma once

#include <optional>

#include "engine/scene/Binding.h"

namespace engine {

/// What a script waits for. In data: "Door#active", which holds while the member is true, or an object of "member" or
/// "global" (a float of data/script_globals.json) and "is", "above" or "below". "axis" picks 0, 1 or 2 of a vector.
struct Condition {
    MemberBinding member;
    const float* global = nullptr;
    std::optional<int> axis;
    Value is;
    std::optional<float> above, below;

    static void Describe(TypeBuilder<Condition>& type);

    /// False while it names nothing, or once its object is destroyed.
    bool Holds() const;

private:
    static void Read(const Data& data, Condition& condition);
    bool Accepts(double number) const;
};

}  // namespace engine
