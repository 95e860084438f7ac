#pragma once

#include "Landscape.h"

namespace terrain {

/// One instance of a scattered prefab.
struct Prop {
    const Scatter* kind;
    engine::Vector3 position;
    float yaw, scale;
};

/// In order of kind.
std::vector<Prop> ScatterProps(const Landscape& landscape);
/// Where tufts of grass grow.
std::vector<engine::Vector3> ScatterGrass(const Landscape& landscape);

}  // namespace terrain
