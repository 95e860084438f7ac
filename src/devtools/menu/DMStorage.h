#pragma once

#include "engine/types/Type.h"

namespace Kestrom::Menu {

/// Keeps the values of items between runs.
class IDMStorage {
public:
    virtual ~IDMStorage() = default;
    virtual bool Save(std::string_view key, const engine::Value& value) = 0;
    /// No value if there is none of that type.
    virtual engine::Value Load(std::string_view key, const engine::Type* valueType) = 0;
};

/// Keeps texts, numbers, bools and enumerations as text in the preferences, directly under the key.
class DMPlayerStorage final : public IDMStorage {
public:
    bool Save(std::string_view key, const engine::Value& value) override;
    engine::Value Load(std::string_view key, const engine::Type* valueType) override;
};

}  // namespace Kestrom::Menu
