/*
 * Computes the ground as a function of position. The signed distance to the merged areas and paths
 * decides how far a point has passed from level floor through verge and bank to lake bed and
 * hills, and the colours follow the same distance. Apart from the extent nothing is cached, so
 * each query loops over the recipe again. The landscape refers to the recipe, which must outlive
 * it.
 */
#include "Landscape.h"

using namespace engine;

namespace terrain {
namespace {

/// How widely the corner between two pieces of ground is rounded.
constexpr float Fillet = 8;
constexpr float LakeDepth = 5;
/// Hills keep this far from the walkable ground, and then take as far again to rise.
constexpr float HillClearance = 90;

float DistanceTo(const Area& area, Vector2 point) {
    // The half size of the box inside the rounded corners. With a size of 60 by 40 and radius 10
    // it is (20, 10), so a point 35 east of the middle gets 15 - 10 = 5 outside. Without a size it
    // is zero, which leaves a disc.
    const Vector2 half = Max(area.size / 2 - Vector2::One * area.radius, Vector2::Zero);
    const Vector2 beyond = Vector2{std::abs(point.x - area.at.x), std::abs(point.y - area.at.y)} - half;
    return Length(Max(beyond, Vector2::Zero)) + Math::Min(Math::Max(beyond.x, beyond.y), 0) - area.radius;
}

float DistanceToMiddle(const Path& path, Vector2 point) {
    // A path of fewer than two points keeps this value, and so adds no walkable ground.
    float nearest = Math::Highest;
    for (std::size_t i = 1; i < path.through.size(); ++i) {
        const Vector3 closest =
            ClosestPointOnSegment(FromXZ(point), FromXZ(path.through[i - 1]), FromXZ(path.through[i]));
        nearest = Math::Min(nearest, Distance(XZ(closest), point));
    }
    return nearest;
}

float SmoothMin(float a, float b) {
    // Pieces whose distances differ by less than the fillet merge below the smaller one: two equal
    // distances of 3 give 3 - 64 / 32 = 1.
    return Math::Min(a, b) - Math::Square(Math::Max(Fillet - std::abs(a - b), 0)) / (4 * Fillet);
}

// With `from` above `to` the ramp falls as the value grows, which the rock and shore colours use.
float Ramp(float from, float to, float value) { return Math::SmoothStep(Math::InverseLerp(from, to, value)); }

}  // namespace

Landscape::Landscape(const Recipe& described) : recipe(described) {
    Bounds bounds = Bounds::Empty();
    for (const Area& area : recipe.areas) {
        bounds.Encapsulate(Bounds::Around(FromXZ(area.at), FromXZ(Max(area.size, Vector2::One * 2 * area.radius))));
    }
    for (const Path& path : recipe.paths) {
        for (const Vector2 point : path.through)
            bounds.Encapsulate(Bounds::Around(FromXZ(point), Vector3::One * path.width));
    }
    extent = Rect::Between(XZ(bounds.min), XZ(bounds.max));
}

float Landscape::Noise(Vector2 point, float size) const {
    // Adding the size shifts layers of different scale against each other. Seeds that differ by
    // 1000 share their noise.
    const float offset = static_cast<float>(recipe.seed % 1000) * 17.3f + size;
    return Math::Clamp01((Math::PerlinNoise(point.x / size + offset, point.y / size - offset) - 0.2f) / 0.6f);
}

float Landscape::EdgeDistance(Vector2 point) const {
    float distance = 1e6f;
    for (const Area& area : recipe.areas) distance = SmoothMin(distance, DistanceTo(area, point));
    for (const Path& path : recipe.paths)
        distance = SmoothMin(distance, DistanceToMiddle(path, point) - path.width / 2);
    return distance;
}

// Weighting by inverse distance leaves each area exactly level, and eases what lies between two of them.
float Landscape::FloorHeight(Vector2 point) const {
    double sum = 0, weights = 0;
    for (const Area& area : recipe.areas) {
        // The small term keeps the power finite inside an area, where the distance is clamped to
        // zero. Paths have no height here: 10 from an area at height 0 and 30 from one at height
        // 8, the floor is about 1.2.
        const double weight = std::pow(Math::Max(DistanceTo(area, point), 0) + 1e-3, -1.6);
        sum += weight * area.height;
        weights += weight;
    }
    return static_cast<float>(sum / weights);
}

// The camera looks north, so the south stays open.
float Landscape::HillHeight(Vector2 point, float edgeDistance) const {
    const float rise = Ramp(HillClearance, 2.4f * HillClearance, edgeDistance + 50 * (Noise(point, 110) - 0.5f));
    // The parts add up to at most 1, so `hills` is the upper limit of the rise.
    const float crest = 0.15f + 0.65f * Math::Square(Noise(point, 150)) + 0.2f * Noise(point, 45);
    return recipe.hills * rise * crest * Ramp(extent.y - 60, extent.y + 60, point.y);
}

float Landscape::Height(Vector2 point) const {
    const float distance = EdgeDistance(point);
    // The factor runs from 0.45 to 1.55, so a verge of 14 varies between 6.3 and 21.7.
    const float verge = recipe.verge * (0.45f + 1.1f * Noise(point, 55));
    // The bumps start 3 outside the edge, so walkable ground is exactly the floor height.
    const float land = FloorHeight(point) + 2.5f * Noise(point, 14) * Ramp(3, 14, distance);
    const float lakeBed = recipe.waterLevel - LakeDepth + HillHeight(point, distance);
    return Math::Lerp(land, lakeBed, Ramp(verge + 3, verge + 3 + recipe.bank, distance));
}

float Landscape::TrailShare(Vector2 point) const {
    float share = 0;
    for (const Path& path : recipe.paths) {
        share = Math::Max(share, 1 - Ramp(3, 9, DistanceToMiddle(path, point) + 4 * (Noise(point, 9) - 0.5f)));
    }
    return share;
}

bool Landscape::IsPaved(Vector2 point) const {
    for (const Area& area : recipe.areas) {
        if (area.paved && DistanceTo(area, point) < -2 - 9 * Noise(point, 13)) return true;
    }
    return false;
}

bool Landscape::IsBare(Vector2 point) const { return TrailShare(point) > 0.2f || IsPaved(point); }

Color Landscape::FaceColor(Vector3 center, Vector3 normal) const {
    const Palette& colors = recipe.colors;
    const Vector2 point = XZ(center);
    const float distance = EdgeDistance(point);
    // This is 63 from the edge, while noise lets hills start no nearer than 65, so they have this
    // one colour throughout.
    if (distance > HillClearance * 0.7f) return colors.hills;

    Color color = Lerp(colors.ground, colors.patch, Noise(point, 32));
    color = IsPaved(point) ? colors.paving : Lerp(color, colors.trail, TrailShare(point));
    color = Lerp(color, colors.verge, Ramp(-2, 3, distance));
    // Rock and shore are left to the land outside, whatever the slope or height of walkable
    // ground.
    if (distance < 0) return color;
    color = Lerp(color, colors.rock, Ramp(0.93f, 0.75f, normal.y));
    return Lerp(color, colors.shore, 0.8f * Ramp(recipe.waterLevel + 3.5f, recipe.waterLevel, center.y));
}

}  // namespace terrain
