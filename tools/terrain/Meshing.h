#pragma once

#include "Dressing.h"
#include "modelling/Glb.h"

namespace terrain {

/// The nodes are "Ground" and "Walls", for colliders, and the visible land in pieces that can be culled.
/// Throws if the walkable ground is anywhere too steep to walk on.
modelling::Model BuildModel(const Landscape& landscape, const std::vector<Prop>& props);

}  // namespace terrain
