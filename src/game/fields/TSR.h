#pragma once

#include "engine/scene/Component.h"

namespace Tessarine {

/// A gravity-force field.
class TSR : public engine::Component {
public:
    /// How many pushes the field that stepped last gave to bodies that are not kinematic.
    static inline int ForceApplied = 0;
};

}  // namespace Tessarine
