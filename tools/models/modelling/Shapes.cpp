/*
 * Builds basic shapes as loose triangles with positions and uvs, leaving the normals to be worked
 * out later. Lathes, tubes, grids and the walls of extrusions bend a sheet of columns and rows
 * through a function that gives each point; spheres and tori are profiles handed to the lathe.
 * Boxes and icospheres add triangles around the origin and turn each one outward. Many shapes let
 * corners fall together at poles, caps or sharp edges and count on `AddTriangle` to drop what has
 * no area.
 */
#include "modelling/Shapes.h"

#include <algorithm>

#include "engine/types/Errors.h"

using namespace engine;

namespace modelling::Shapes {
namespace {

float Share(int step, int steps) { return Math::Ratio(static_cast<float>(step), static_cast<float>(steps)); }

/// A sheet of quads. It faces along Cross(the way columns run, the way rows run).
template <class PointAt> Surface Sheet(int columns, int rows, PointAt pointAt) {
    // Neighbouring quads ask for a shared corner separately, so `pointAt` must give the same
    // answer each time. The uv runs on to 1 in the last column even where the position wraps round
    // to the first.
    const auto at = [&](int column, int row) {
        return Vertex{.position = pointAt(column, row), .uv = {Share(column, columns), Share(row, rows)}};
    };
    Surface surface;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            surface.AddQuad(at(column, row), at(column + 1, row), at(column + 1, row + 1), at(column, row + 1));
        }
    }
    return surface;
}

/// Adds a triangle of a convex shape around the origin, whichever way round its corners are given.
void AddOutward(Surface& surface, Vertex a, Vertex b, Vertex c) {
    // A negative product means that the triangle faces the origin. Corners (0, 0, 1), (0, 1, 1),
    // (1, 0, 1) give the normal (0, 0, -1) and a product of -1, so two are swapped, uvs included.
    if (Dot(Cross(b.position - a.position, c.position - a.position), a.position) < 0) std::swap(b, c);
    surface.AddTriangle(a, b, c);
}

// The corners must go round the quad in order, either way; it is split from `a` to `c`.
void AddOutwardQuad(Surface& surface, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    const Vertex first{.position = a, .uv = {0, 0}}, third{.position = c, .uv = {1, 1}};
    AddOutward(surface, first, {.position = b, .uv = {1, 0}}, third);
    AddOutward(surface, first, third, {.position = d, .uv = {0, 1}});
}

// Expects corners on the unit sphere and pushes each edge's middle out to it. Every level replaces
// a triangle by three at its corners and one in the middle. Only a detail of 0 ends the recursion,
// so it must not be negative.
void AddSubdivided(Surface& surface, Vector3 a, Vector3 b, Vector3 c, int detail) {
    if (detail == 0) return AddOutward(surface, {a}, {b}, {c});
    const Vector3 ab = Normalized(a + b), bc = Normalized(b + c), ca = Normalized(c + a);
    for (const auto& [p, q, r] : {std::array{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}}) {
        AddSubdivided(surface, p, q, r, detail - 1);
    }
}

/// Points on a circle, from its bottom and round by its outer side.
std::vector<Vector2> CircleProfile(float centre, float radius, float degrees, int steps) {
    std::vector<Vector2> profile;
    for (int step = 0; step <= steps; ++step) {
        const float angle = degrees * Share(step, steps);
        // Half a turn of radius 1 round 0 in two steps gives (0, -1), (1, 0), (0, 1). The height
        // rises along the outer side, which is what makes a lathed surface face outward.
        profile.push_back({centre + radius * Math::SinDeg(angle), -radius * Math::CosDeg(angle)});
    }
    return profile;
}

/// Rotations that point z along the path and twist as little as they can.
std::vector<Quaternion> FramesAlong(std::span<const Vector4> path) {
    std::vector<Quaternion> frames;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // At either end of the path one of the two directions is a point minus itself, so the only
        // segment there decides alone.
        const Vector3 in = Normalized(XYZ(path[i] - path[i == 0 ? 0 : i - 1]));
        const Vector3 out = Normalized(XYZ(path[std::min(i + 1, path.size() - 1)] - path[i]));
        const Quaternion last = frames.empty() ? Quaternion() : frames.back();
        // Turns the previous frame just enough to face midway between the two segments. Starting
        // from the previous frame, not from a fixed one, keeps the rings from twisting against
        // each other.
        frames.push_back(Quaternion::FromTo(last * Vector3::Forward, in + out) * last);
    }
    return frames;
}

// Positive for an outline that runs counter-clockwise. The unit square from (0, 0) by (1, 0) adds
// 0, 1/2, 1/2 and 0.
float SignedArea(const std::vector<Vector2>& outline) {
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]) / 2;
    return area;
}

bool IsEar(const std::vector<Vector2>& outline, Vector2 a, Vector2 b, Vector2 c) {
    // The corner must not turn right, and no other point may lie in or on the triangle. A straight
    // corner passes, so points along an edge get clipped too; their flat triangle is then dropped.
    return Cross(b - a, c - b) >= 0 && std::ranges::none_of(outline, [&](Vector2 p) {
               if (p == a || p == b || p == c) return false;
               return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
           });
}

/// Fills an outline of positive area by clipping ears. The result faces +z.
Surface Fill(std::vector<Vector2> outline, float z) {
    const auto at = [z](Vector2 p) { return Vertex{.position = {p.x, p.y, z}, .uv = p}; };
    Surface surface;
    for (std::size_t tip = 0; outline.size() >= 3;) {
        const std::size_t count = outline.size();
        // The search restarts at 0 after each cut, so getting here means that a full round found
        // no ear.
        if (tip == count) throw ArgumentError("the outline crosses itself");
        const Vector2 a = outline[(tip + count - 1) % count], b = outline[tip], c = outline[(tip + 1) % count];
        if (IsEar(outline, a, b, c)) {
            surface.AddTriangle(at(a), at(b), at(c));
            outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(tip));
            tip = 0;
        } else {
            ++tip;
        }
    }
    return surface;
}

}  // namespace

Surface Box(Vector3 size, float bevel) {
    // The corner with these signs of the face across `faceAxis`.
    const auto corner = [&](Vector3 signs, int faceAxis) {
        // Each box corner becomes three points, one per adjoining face. For a size of 2 and a
        // bevel of 0.25, the one on the x face is (1, 0.75, 0.75). The clamp stops a large bevel
        // from pushing points past the middle. With no bevel the three coincide, and the strips
        // and corner triangles vanish.
        Vector3 reach = Max(size / 2 - Vector3::One * bevel, Vector3::Zero);
        reach[faceAxis] = size[faceAxis] / 2;
        return Scaled(signs, reach);
    };
    Surface surface;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        const auto signs = [&](float alongAxis, float alongU, float alongV) {
            Vector3 result;
            result[axis] = alongAxis, result[u] = alongU, result[v] = alongV;
            return result;
        };
        for (const float s : {-1.0f, 1.0f}) {
            AddOutwardQuad(surface, corner(signs(s, -1, -1), axis), corner(signs(s, 1, -1), axis),
                           corner(signs(s, 1, 1), axis), corner(signs(s, -1, 1), axis));
            for (const float t : {-1.0f, 1.0f}) {
                // An edge along `axis`; here `s` and `t` are its signs on the other two axes. The
                // strip joins the two faces that meet there.
                const Vector3 low = signs(-1, s, t), high = signs(1, s, t);
                AddOutwardQuad(surface, corner(low, u), corner(high, u), corner(high, v), corner(low, v));
                // The four edges along x already touch all eight corners, so the other axes would
                // add them again.
                if (axis != 0) continue;
                for (const Vector3 end : {low, high}) {
                    AddOutward(surface, {corner(end, 0)}, {corner(end, 1)}, {corner(end, 2)});
                }
            }
        }
    }
    return surface;
}

Surface Grid(Vector2 size, int cells) {
    Surface surface = Sheet(cells, cells, [&](int column, int row) {
        return FromXZ(Scaled(size, {Share(column, cells) - 0.5f, Share(row, cells) - 0.5f}));
    });
    // Columns run along x and rows along z, which makes the sheet face down.
    surface.TurnInsideOut();
    return surface;
}

Surface Icosphere(float radius, int detail) {
    // Two rings of five corners, a tenth of a turn apart, between the poles.
    const auto ring = [](int step) {
        // The remainder makes the corners past the last step exactly equal to the first ones, so
        // the ring closes.
        const float angle = 36.0f * static_cast<float>(step % 10);
        return Normalized(Vector3{2 * Math::SinDeg(angle), step % 2 == 0 ? 1.0f : -1.0f, 2 * Math::CosDeg(angle)});
    };
    Surface surface;
    for (int step = 0; step < 10; ++step) {
        // Even steps lie on the upper ring and odd ones on the lower, so `step + 2` is the next
        // corner on the same ring. Ten caps and ten side triangles make the 20 faces.
        AddSubdivided(surface, step % 2 == 0 ? Vector3::Up : Vector3::Down, ring(step), ring(step + 2), detail);
        AddSubdivided(surface, ring(step), ring(step + 1), ring(step + 2), detail);
    }
    // Scaling waits until the end because the subdivision works on the unit sphere.
    for (Vertex& vertex : surface.vertices) vertex.position *= radius;
    return surface;
}

Surface Sphere(float radius, int rings, Sweep sweep) {
    std::vector<Vector2> profile = CircleProfile(0, radius, 180, rings);
    // The sine of 180 degrees may come out slightly off zero, which would leave a pinhole at the
    // pole.
    profile.back().x = 0;
    return Lathe(profile, sweep);
}

Surface Torus(float radius, float tubeRadius, int rings, Sweep sweep) {
    std::vector<Vector2> profile = CircleProfile(radius, tubeRadius, 360, rings);
    // Copied so that rounding cannot open a gap where the tube closes.
    profile.back() = profile.front();
    return Lathe(profile, sweep);
}

Surface Lathe(std::span<const Vector2> profile, Sweep sweep) {
    return Sheet(sweep.sides, CountOf(profile) - 1, [&](int side, int row) {
        // On a full turn the last column takes the position of the first exactly.
        if (sweep.arc >= 360) side %= sweep.sides;
        // The sweep is centred on -z: an arc of 180 runs from 90 to 270 degrees and leaves +z
        // open.
        const float angle = 180 + sweep.arc * (Share(side, sweep.sides) - 0.5f);
        const float radius = profile[row].x * (side % 2 == 0 ? 1 : 1 - sweep.pleat);
        return Vector3{radius * Math::SinDeg(angle), profile[row].y, radius * Math::CosDeg(angle)};
    });
}

Surface Tube(std::span<const Vector4> path, int sides) {
    const std::vector<Quaternion> frames = FramesAlong(path);
    // A ring of no radius at each end makes the caps.
    return Sheet(sides, CountOf(path) + 1, [&](int side, int row) {
        // A path of three points yields five rings, at points 0, 0, 1, 2, 2; the clamped first and
        // last ones get no radius.
        const int point = Math::ClampInt(row - 1, 0, CountOf(path) - 1);
        const float radius = point == row - 1 ? path[point].w : 0;
        const float angle = 360 * Share(side % sides, sides);
        return XYZ(path[point]) + frames[point] * Vector3{Math::CosDeg(angle), Math::SinDeg(angle), 0} * radius;
    });
}

Surface Extrusion(std::vector<Vector2> outline, float depth) {
    // Both `Fill` and the direction of the walls need a counter-clockwise outline.
    if (SignedArea(outline) < 0) std::ranges::reverse(outline);
    Surface surface = Fill(outline, -depth / 2);
    surface.TurnInsideOut();
    surface.Append(Fill(outline, depth / 2));
    surface.Append(Sheet(CountOf(outline), 1, [&](int corner, int row) {
        // The remainder joins the last wall to the first corner.
        const Vector2 point = outline[corner % CountOf(outline)];
        return Vector3{point.x, point.y, row == 0 ? -depth / 2 : depth / 2};
    }));
    return surface;
}

}  // namespace modelling::Shapes
