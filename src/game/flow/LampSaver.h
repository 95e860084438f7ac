#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/types/Object.h"

namespace engine {
class SceneObject;
}

/// The lamps that have ever been switched on. Copies share one list.
struct LampSaver {
    /// "build index/sibling index/name", in the order they were found. Null in the default value.
    std::shared_ptr<std::vector<std::string>> _lamps;

    static void Describe(engine::TypeBuilder<LampSaver>& type);

    int Count() const { return _lamps ? engine::CountOf(*_lamps) : 0; }

    /// True if the lamp is new. Either way `result` gets this list.
    bool TryAddLamp(const engine::SceneObject& lamp, LampSaver& result);

    /// A value without a list equals nothing, not even itself.
    bool Equals(const LampSaver& other) const;
    bool operator==(const LampSaver& other) const { return Equals(other); }
    std::size_t GetHashCode() const { return _lamps ? std::hash<decltype(_lamps)>()(_lamps) : 0; }
};
