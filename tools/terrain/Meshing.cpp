/*
 * Turns the landscape into triangles. Rows of jittered corners are joined into faces, and each
 * face may add to the ground collider, the walls and a visible piece chosen by its position; grass
 * then joins the same pieces. Light from glowing props is baked into the vertex colours, so the
 * props must be scattered first. One generator runs through it all, so changing the order or
 * number of draws changes the mesh that follows.
 */
#include "Meshing.h"

#include <fmt/core.h>

#include "engine/math/Random.h"

using namespace engine;
using modelling::Surface;

namespace terrain {
namespace {

constexpr float Cell = 6;
constexpr float PieceSize = 130;
constexpr float SteepestWalk = 32;  ///< Degrees.
/// The ground collider reaches this far outside the walls.
constexpr float ColliderMargin = 14;
constexpr float WallBottom = -40, WallTop = 200;

/// Grid lines that are `Cell` apart around the walkable ground, and ever wider out to the horizon.
std::vector<float> GridLines(float min, float max) {
    // Beyond the fine margin the steps grow as 7.3, 8.9, 10.9 and so on. Both ends take the same
    // steps, so testing the front alone is enough to carry the back as far.
    constexpr float FineMargin = 30, Horizon = 420, Growth = 1.22f;
    std::vector<float> lines;
    for (float at = min - FineMargin; at < max + FineMargin + Cell; at += Cell) lines.push_back(at);
    for (float step = Cell * Growth; lines.front() > min - Horizon; step *= Growth) {
        lines.insert(lines.begin(), lines.front() - step);
        lines.push_back(lines.back() + step);
    }
    return lines;
}

class Mesher {
public:
    Mesher(const Landscape& shape, const std::vector<Prop>& scattered)
        : landscape(shape), props(scattered), random(shape.recipe.seed) {}

    // Call it once: the surfaces are moved into the model at the end. Grid and grass must both be
    // done before the pieces become nodes.
    modelling::Model Build() {
        AddGrid();
        for (const Vector3 tuft : ScatterGrass(landscape)) AddGrass(tuft);

        modelling::Model model;
        AddNode(model, "Ground", ground);
        AddNode(model, "Walls", walls);
        for (auto& [place, piece] : pieces) AddNode(model, fmt::format("Land {} {}", place.first, place.second), piece);
        return model;
    }

private:
    // A grid point with its edge distance, kept so that the faces sharing it need not compute it
    // again.
    struct Corner {
        Vector3 position;
        float edgeDistance;
    };

    static void AddNode(modelling::Model& model, std::string name, Surface& surface) {
        // A surface without triangles gets no node, so readers of the model can't count on a given
        // name being there.
        if (surface.vertices.empty()) return;
        model.nodes.push_back({.name = std::move(name)});
        model.nodes.back().SurfaceOf("scenery") = std::move(surface);
    }

    void AddGrid() {
        const Rect extent = landscape.Extent();
        const std::vector<float> xs = GridLines(extent.Min().x, extent.Max().x);
        std::vector<Corner> south, north;
        for (const float z : GridLines(extent.Min().y, extent.Max().y)) {
            // The last row becomes the southern one. On the first pass it is empty, and the loop
            // over quads does nothing.
            south = std::exchange(north, {});
            for (const float x : xs) {
                // The shift is at most 1.8, so corners 6 apart can't change places. Neighbouring
                // faces share the shifted corner, which leaves no cracks.
                const Vector2 point = Vector2{x, z} + random.InsideUnitCircle() * Cell * 0.3f;
                north.push_back({FromXZ(point, landscape.Height(point)), landscape.EdgeDistance(point)});
            }
            for (std::size_t i = 1; i < south.size(); ++i) {
                const std::array quad{south[i - 1], north[i - 1], north[i], south[i]};
                // Picks the diagonal, and must be 0 or 1 to stay within the quad. With 1 the faces
                // are corners 1, 2, 3 and 3, 0, 1; both choices keep the winding that makes
                // normals point up.
                const int first = random.RangeInt(0, 2);
                AddFace({quad[first], quad[first + 1], quad[first + 2]});
                AddFace({quad[first + 2], quad[(first + 3) % 4], quad[first]});
            }
        }
    }

    void AddFace(const std::array<Corner, 3>& face) {
        const Vector3 a = face[0].position, b = face[1].position, c = face[2].position;
        const Vector3 center = (a + b + c) / 3;
        const Vector3 normal = Normalized(Cross(b - a, c - a));
        const float distance = (face[0].edgeDistance + face[1].edgeDistance + face[2].edgeDistance) / 3;
        // Faces nearer the edge than 3 are let off, since they can reach onto the verge.
        if (distance < -Cell / 2 && Angle(normal, Vector3::Up) > SteepestWalk) {
            throw DataError(fmt::format(
                "the ground at ({:.0f}, {:.0f}) is too steep: move the areas there further apart", center.x, center.z));
        }
        // Collider and wall come before the water test, because they are needed under water too.
        if (distance < ColliderMargin) ground.AddTriangle({a, Vector3::Up}, {b, Vector3::Up}, {c, Vector3::Up});
        AddWall(face);
        if (Max(a, Max(b, c)).y < landscape.recipe.waterLevel) return;

        // One normal and one slightly varied colour for the whole face give it a flat look; only
        // the light differs between its vertices.
        const Color color = landscape.FaceColor(center, normal) * random.Range(0.95f, 1.05f);
        const auto vertex = [&](Vector3 at) { return modelling::Vertex{at, normal, {}, Lit(color, at)}; };
        PieceAt(center).AddTriangle(vertex(a), vertex(b), vertex(c));
    }

    /// Where the edge of the walkable ground crosses a face, a wall stands on it.
    void AddWall(const std::array<Corner, 3>& face) {
        std::optional<Vector2> in, out;
        for (int i = 0; i < 3; ++i) {
            const Corner &from = face[i], &to = face[(i + 1) % 3];
            // Zero counts as outside. Going round a triangle, the side changes either not at all
            // or twice, once inward and once outward.
            if ((from.edgeDistance < 0) == (to.edgeDistance < 0)) continue;
            // From -2 to 4 this gives 1/3. The neighbour across the same edge finds the same
            // point, apart from rounding, so the wall panels join up.
            const float t = Math::InverseLerp(from.edgeDistance, to.edgeDistance, 0);
            (from.edgeDistance < 0 ? out : in) = XZ(Lerp(from.position, to.position, t));
        }
        if (!in || !out) return;
        const Vector3 normal = Normalized(Cross(Vector3::Up, FromXZ(*out - *in)));
        walls.AddQuad({FromXZ(*in, WallBottom), normal}, {FromXZ(*in, WallTop), normal},
                      {FromXZ(*out, WallTop), normal}, {FromXZ(*out, WallBottom), normal});
    }

    /// Blades face the camera's fixed heading, and are lit like the ground they stand on.
    void AddGrass(Vector3 root) {
        const Color dark = Lit(landscape.FaceColor(root, Vector3::Up), root);
        const Color tip = Lit(landscape.recipe.colors.grass * random.Range(0.8f, 1.15f), root);
        // Three blades lean left, nearly upright and right. The foot takes the colour of the
        // ground, so that the blade seems to grow out of it.
        for (const float lean : {-0.9f, 0.1f, 1.0f}) {
            const Vector3 foot = root + Vector3{lean * 0.4f, 0, random.Range(-0.4f, 0.4f)};
            const Vector3 top = foot + Vector3{lean * random.Range(0.5f, 1.1f), random.Range(1.4f, 2.8f), 0};
            const Vector3 half = Vector3::Right * 0.28f;
            PieceAt(root).AddTriangle({foot - half, Vector3::Up, {}, dark}, {top, Vector3::Up, {}, tip},
                                      {foot + half, Vector3::Up, {}, dark});
        }
    }

    /// Adds the pools of light of the props that glow.
    Color Lit(Color color, Vector3 at) const {
        constexpr float PoolRadius = 13;
        for (const Prop& prop : props) {
            if (!prop.kind->glow) continue;
            // The pool grows with the prop: at scale 2 it reaches 26, and at 13 the colour moves
            // 35% towards the glow.
            const float nearness = 1 - Distance(prop.position, at) / (PoolRadius * prop.scale);
            if (nearness > 0) color = Lerp(color, *prop.kind->glow, 0.7f * Math::SmoothStep(nearness));
        }
        // Random brightening can push a channel above 1.
        return {Math::Min(color.r, 1), Math::Min(color.g, 1), Math::Min(color.b, 1), 1};
    }

    /// What lies beyond the walkable ground joins the nearest piece.
    Surface& PieceAt(Vector3 point) {
        const Rect extent = landscape.Extent();
        const Vector2 margin = Vector2::One * 60;
        // Far land is clamped to 60 outside the extent: with the eastern edge at 100, a point at
        // 500 counts as 160 and falls in column 1.
        const Vector2 place = Min(Max(XZ(point), extent.Min() - margin), extent.Max() + margin) / PieceSize;
        // Rounding down keeps -10 in column -1, where cutting off the fraction would put it in
        // column 0 with its positive neighbours.
        return pieces[{Math::FloorToInt(place.x), Math::FloorToInt(place.y)}];
    }

    const Landscape& landscape;
    const std::vector<Prop>& props;
    Random random;
    Surface ground, walls;
    std::map<std::pair<int, int>, Surface> pieces;
};

}  // namespace

modelling::Model BuildModel(const Landscape& landscape, const std::vector<Prop>& props) {
    return Mesher(landscape, props).Build();
}

}  // namespace terrain
