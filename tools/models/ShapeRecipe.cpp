/*
 * Makes the bare surface of a single part in the part's own space, before any placement, colour or
 * bones. `ReadShape` looks for the member that names a shape and passes its size or points on to
 * `Shapes`. The small readers above it check counts and lengths of lists first, so that a fault is
 * reported at the member of the recipe that caused it.
 */
#include <algorithm>

#include "ModelRecipe.h"
#include "modelling/Shapes.h"

using namespace engine;
using namespace modelling;

namespace recipe {
namespace {

// `fallback` must itself lie within the range, because a fault is reported at the member, which is
// absent when the fallback is in use.
int Count(const Data& part, std::string_view member, int fallback, int least, int most = 256) {
    const int count = part.Get(member, fallback);
    if (count < least || count > most) {
        part[member].Fail("must be from " + std::to_string(least) + " to " + std::to_string(most));
    }
    return count;
}

template <class Point> std::vector<Point> Points(const Data& list, int least) {
    const auto points = list.As<std::vector<Point>>();
    if (CountOf(points) < least) list.Fail("needs at least " + std::to_string(least) + " points");
    return points;
}

Shapes::Sweep ReadSweep(const Data& part) {
    return {Count(part, "sides", 8, 2), part.Get("arc", 360.0f), part.Get("pleat", 0.0f)};
}

/// Puts `steps - 1` points between each pair, on a Catmull-Rom spline.
std::vector<Vector4> Rounded(const std::vector<Vector4>& path, int steps) {
    // The ends are repeated where a neighbour is missing, so the curve starts and stops exactly on
    // the first and last point.
    const auto at = [&](int i) { return path[Math::ClampInt(i, 0, CountOf(path) - 1)]; };
    std::vector<Vector4> rounded;
    for (int i = 0; i + 1 < CountOf(path); ++i) {
        const Vector4 a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
        for (int step = 0; step < steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            // At t = 0 this gives `b`, so one step leaves the path unchanged. As t never reaches
            // 1, the final point is added after the loop: three points with four steps become
            // nine. The fourth component, a tube's radius, is rounded along with the position.
            rounded.push_back(b + (c - a + (a * 2 - b * 5 + c * 4 - d + ((b - c) * 3 + d - a) * t) * t) * (t / 2));
        }
    }
    rounded.push_back(path.back());
    return rounded;
}

Surface ReadTube(const Data& part, const Data& points) {
    const std::vector<Vector3> centres = Points<Vector3>(points, 2);
    const Data radius = part["radius"];
    // A single radius becomes a pair of equal ones, so that the blending below needs no case of
    // its own.
    const auto radii = radius.Raw().IsArray() ? Points<float>(radius, 2) : std::vector(2, radius.As<float>());

    // The radii are spread evenly along the points.
    std::vector<Vector4> path;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        // With five centres and three radii, the fourth centre has place 1.5, halfway between the
        // second and third radius. There are at least two centres, so the divisor is not zero.
        const float place = static_cast<float>(i * (radii.size() - 1)) / static_cast<float>(centres.size() - 1);
        // The last centre falls exactly on the last radius. The limit makes it the far end of the
        // last pair, instead of the start of one that would reach beyond the list.
        const std::size_t before = std::min(static_cast<std::size_t>(place), radii.size() - 2);
        path.push_back(WithW(centres[i], Math::Lerp(radii[before], radii[before + 1], place - before)));
    }
    return Shapes::Tube(Rounded(path, Count(part, "steps", 1, 1)), Count(part, "sides", 6, 3));
}

/// A cylinder or a cone, standing on the origin.
Surface ReadColumn(const Data& part, Vector2 radiusAndHeight, float defaultTop) {
    const auto [radius, height] = radiusAndHeight;
    // The profile starts and ends on the axis, which gives the column its bottom and its top.
    const Vector2 profile[] = {{0, 0}, {radius, 0}, {part.Get("top", defaultTop), height}, {0, height}};
    return Shapes::Lathe(profile, ReadSweep(part));
}

Surface ReadQuad(const Data& part, const Data& size) {
    Surface surface = Shapes::Grid(size.As<Vector2>(), Count(part, "cells", 1, 1));
    // A quarter turn about the x axis, written out in whole numbers so that no rounding creeps in.
    surface.Transform({{{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}});
    return surface;
}

Surface ReadExtrusion(const Data& part, const Data& outline) {
    try {
        return Shapes::Extrusion(Points<Vector2>(outline, 3), part.Get("depth", 1.0f));
    } catch (const ArgumentError& error) {
        // An outline that cannot be extruded is reported at its place in the recipe.
        outline.Fail(error.what());
    }
}

}  // namespace

Surface ReadShape(const Data& part) {
    // The order of these tests decides when a part names two shapes: a "box" beside a "sphere"
    // gives a box.
    if (const auto size = part.Find("box")) return Shapes::Box(size->As<Vector3>(), part.Get("bevel", 0.0f));
    if (const auto radius = part.Find("sphere")) {
        return Shapes::Sphere(radius->As<float>(), Count(part, "rings", 5, 2), ReadSweep(part));
    }
    if (const auto radius = part.Find("icosphere")) {
        return Shapes::Icosphere(radius->As<float>(), Count(part, "detail", 1, 0, 5));
    }
    // The upper radius defaults to the lower one here and to zero for a cone. "top" overrides
    // either, so a cone with a "top" is cut off flat.
    if (const auto size = part.Find("cylinder")) return ReadColumn(part, size->As<Vector2>(), size->As<Vector2>().x);
    if (const auto size = part.Find("cone")) return ReadColumn(part, size->As<Vector2>(), 0);
    if (const auto profile = part.Find("lathe")) return Shapes::Lathe(Points<Vector2>(*profile, 2), ReadSweep(part));
    if (const auto radii = part.Find("torus")) {
        const auto [radius, tubeRadius] = radii->As<Vector2>();
        return Shapes::Torus(radius, tubeRadius, Count(part, "rings", 4, 3), ReadSweep(part));
    }
    if (const auto path = part.Find("tube")) return ReadTube(part, *path);
    if (const auto outline = part.Find("extrude")) return ReadExtrusion(part, *outline);
    if (const auto size = part.Find("plane")) return Shapes::Grid(size->As<Vector2>(), Count(part, "cells", 1, 1));
    if (const auto size = part.Find("quad")) return ReadQuad(part, *size);
    part.Fail("a part needs a shape, or \"parts\" of its own");
}

}  // namespace recipe
