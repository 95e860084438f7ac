/*
 * Chooses where props and grass tufts stand by walking a jittered grid over the landscape and
 * keeping the points that pass tests of edge distance, bareness and ground. Props and grass draw
 * from separate generators seeded by the recipe, so the same recipe gives the same result. A prop
 * points into the recipe's scatter map, so the recipe must outlive the props.
 */
#include "Dressing.h"

#include "engine/math/Random.h"

using namespace engine;

namespace terrain {
namespace {

/// Calls `place(point)` about once in each square of that size, wherever the edge distance is within `band`.
template <class Place> void Strew(const Landscape& landscape, float every, Vector2 band, Random& random, Place place) {
    // A step of zero would never advance the loops below.
    if (every <= 0) return;
    const Vector2 margin = Vector2::One * Math::Max(band.y, 0);
    const Vector2 min = landscape.Extent().Min() - margin, max = landscape.Extent().Max() + margin;
    for (float z = min.y; z < max.y; z += every) {
        for (float x = min.x; x < max.x; x += every) {
            // The jitter stops at 0.85 of a step, so neighbours in a row keep apart: with a step
            // of 20, by at least 3.
            const Vector2 point{x + random.Range(0, every * 0.85f), z + random.Range(0, every * 0.85f)};
            const float distance = landscape.EdgeDistance(point);
            if (distance >= band.x && distance <= band.y && (distance > 0 || !landscape.IsBare(point))) place(point);
        }
    }
}

/// The camera stands to the south of the player, and looks down at her at about this slope.
bool WouldHideThePlayer(const Landscape& landscape, Vector3 top, float width) {
    constexpr float ViewSlope = 0.36f, CameraDistance = 85;
    for (float north = 0; north < CameraDistance; north += 5) {
        for (const float side : {-width, 0.0f, width}) {
            const Vector2 behind{top.x + side, top.z + north};
            // The sight line over the top drops northward: 20 behind it, a top more than 3 + 7.2 =
            // 10.2 above walkable ground hides that ground.
            if (landscape.EdgeDistance(behind) < 0 && top.y > landscape.Height(behind) + 3 + north * ViewSlope)
                return true;
        }
    }
    return false;
}

bool IsFirmGround(const Landscape& landscape, Vector2 point) {
    const float height = landscape.Height(point);
    // Height differences over one unit along x and z stand in for the gradient; a slope of 0.6 is
    // about 31 degrees.
    const Vector2 slope{landscape.Height(point + Vector2::Right) - height,
                        landscape.Height(point + Vector2::Up) - height};
    return height > landscape.recipe.waterLevel + 1 && Length(slope) < 0.6f;
}

}  // namespace

std::vector<Prop> ScatterProps(const Landscape& landscape) {
    std::vector<Prop> props;
    Random random(landscape.recipe.seed);
    for (const auto& entry : landscape.recipe.scatter) {
        // A reference and not a copy, since its address is kept in the prop and compared later.
        const Scatter& kind = entry.second;
        Strew(landscape, kind.every, kind.band, random, [&](Vector2 point) {
            const float ground = landscape.Height(point), water = landscape.recipe.waterLevel;
            if (kind.onWater ? ground > water - 1 : !IsFirmGround(landscape, point)) return;
            const Prop prop{&kind, FromXZ(point, kind.onWater ? water : ground - 0.3f), random.Range(0, 360),
                            random.Range(kind.scale.x, kind.scale.y)};
            const float tall = kind.tall * prop.scale;
            if (tall == 0 || !WouldHideThePlayer(landscape, prop.position + Vector3::Up * tall, tall / 5))
                props.push_back(prop);
        });
    }
    return props;
}

std::vector<Vector3> ScatterGrass(const Landscape& landscape) {
    std::vector<Vector3> tufts;
    // A generator of its own keeps the grass unchanged when the scatter kinds change.
    Random random(landscape.recipe.seed + 1);
    Strew(landscape, landscape.recipe.grassEvery, {Math::Lowest, 8}, random, [&](Vector2 point) {
        const bool thinned = landscape.EdgeDistance(point) < -10 && random.Value() < 0.6f;
        if (!thinned && IsFirmGround(landscape, point)) tufts.push_back(FromXZ(point, landscape.Height(point) - 0.2f));
    });
    return tufts;
}

}  // namespace terrain
