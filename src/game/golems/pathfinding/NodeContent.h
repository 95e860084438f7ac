#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/math/Vector.h"

/// What a graph needs of the things its nodes hold: a hash and texts.
namespace Pathfinding {

/// Mixes well enough that sums of hashes do not collide on regular layouts. Both zeros hash alike.
std::uint32_t HashOfAll(std::initializer_list<float> numbers);
inline std::uint32_t HashOf(engine::Vector2 point) { return HashOfAll({point.x, point.y}); }

std::string TextOf(engine::Vector2 point);

// The search's complaints. They are formatted here to keep the formatter out of the templates.
std::string NoStartMessage(const std::string& node);
std::string NoGoalMessage(const std::string& node);

}  // namespace Pathfinding
