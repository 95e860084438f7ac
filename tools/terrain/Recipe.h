#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/types/Type.h"

namespace terrain {

/// A level piece of walkable ground: a disc, or with a `size` a rectangle whose corners have the radius.
struct Area {
    engine::Vector2 at;
    float radius = 0;
    float height = 0;
    engine::Vector2 size;
    bool paved = false;

    static void Describe(engine::TypeBuilder<Area>& type);
};

/// A walkable strip. It slopes from the height of one area to that of the next.
struct Path {
    std::vector<engine::Vector2> through;
    float width = 28;

    static void Describe(engine::TypeBuilder<Path>& type);
};

/// Instances of a prefab strewn over a band along the edge of the walkable ground.
struct Scatter {
    std::string prefab;
    float every = 20;             ///< The mean distance between two.
    engine::Vector2 band{2, 12};  ///< How far outside the edge; negative is inside.
    engine::Vector2 scale{1, 1};
    float tall = 0;  ///< Its height at scale 1. None is put where it would hide walkable ground.
    bool onWater = false;
    std::optional<engine::Color> glow;  ///< Painted on the ground around each.

    static void Describe(engine::TypeBuilder<Scatter>& type);
};

struct Palette {
    engine::Color ground, patch, trail, paving, verge, rock, shore, hills, grass;

    static void Describe(engine::TypeBuilder<Palette>& type);
};

/// One level's ground; docs/levels.md explains the file.
struct Recipe {
    int seed = 0;
    std::vector<Area> areas;
    std::vector<Path> paths;

    Palette colors;
    std::string water = "materials/water";
    float waterLevel = -6;
    float verge = 14;      ///< The mean width of the land outside the edge.
    float bank = 10;       ///< The width over which that falls to the water.
    float hills = 70;      ///< The height of the land on the horizon.
    float grassEvery = 7;  ///< Zero for none.
    std::map<std::string, Scatter> scatter;

    static void Describe(engine::TypeBuilder<Recipe>& type);
    /// Reads the file over the style that it names, which lies in the folder "styles" beside it.
    static Recipe Load(const std::string& path);
};

}  // namespace terrain
