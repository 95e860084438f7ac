/*
 * Folds floats into hashes and formats points and error texts for the graph and its search.
 */
#include "game/golems/pathfinding/NodeContent.h"

#include <fmt/format.h>

#include <bit>

#include "engine/math/Random.h"

namespace Pathfinding {

std::uint32_t HashOfAll(std::initializer_list<float> numbers) {
    std::uint32_t hash = 0;
    for (const float number : numbers) {
        const auto bits = std::bit_cast<std::uint32_t>(number == 0 ? 0.0f : number);
        // The running hash fills the upper half of the seed, so order counts: (1, 2) and (2, 1)
        // seed the generator differently from the first number on.
        hash = engine::Random(std::uint64_t{hash} << 32 | bits).NextBits();
    }
    return hash;
}

std::string TextOf(engine::Vector2 point) { return fmt::format("({:.2f}, {:.2f})", point.x, point.y); }

std::string NoStartMessage(const std::string& node) {
    return fmt::format("[{0}] There is no start [{1}] node in the graph!", "AStar", node);
}

std::string NoGoalMessage(const std::string& node) {
    return fmt::format("[{0}] There is no goal [{1}] node in the graph.", "AStar", node);
}

}  // namespace Pathfinding
