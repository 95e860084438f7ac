#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/Json.h"

namespace engine {

/// An object and its children, described in data, from which instances are made.
/// Any JSON asset without a "type" is one; docs/data.md has the format.
class Prefab : public Asset {
public:
    Json description;
    std::string file;  ///< For messages.
};

/// The instance has had `OnCreate` and `OnEnable` when this returns. Throws `DataError`.
SceneObject& Instantiate(const Prefab& prefab, Ref<Transform> parent = {});

}  // namespace engine
