// make_figure RECIPE OUTPUT: strews points over the first node of a model recipe, for butterflies to take.
// OUTPUT.bytes is a shape for a dance. OUTPUT.glb is a singing figure: the model with those points as its vertices,
// and a node "Spiral" with as many.

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "ModelRecipe.h"
#include "engine/math/Random.h"
#include "engine/platform/Files.h"

using namespace engine;
using namespace modelling;

namespace {

constexpr int DancePoints = 150;
constexpr int SingerPoints = 1200;
static_assert(SingerPoints % 3 == 0, "a mesh holds its vertices as triangles");

/// Any point of a triangle. It follows the bones of the corner that it is drawn toward.
Vertex PointIn(std::span<const Vertex, 3> corners, Random& random) {
    const float fromFirst = std::sqrt(random.Value()), across = random.Value();
    Vertex point = corners[fromFirst < 0.6f ? 0 : across < 0.5f ? 1 : 2];
    point.position = Lerp(corners[0].position, Lerp(corners[1].position, corners[2].position, across), fromFirst);
    return point;
}

/// Each triangle gets its share by area, times the red of its colour.
std::vector<Vertex> Strew(const Model& model, int count) {
    const std::span<const Vertex> corners = At(At(model.nodes, 0).pieces, 0).surface.vertices;
    std::vector<float> weightUpTo;
    float total = 0;
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        const Vector3 a = corners[i].position;
        total += Length(Cross(corners[i + 1].position - a, corners[i + 2].position - a)) * corners[i].color.r;
        weightUpTo.push_back(total);
    }

    Random random;
    std::vector<Vertex> points;
    for (int i = 0; i < count; ++i) {
        const float place = total * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const auto triangle = std::ranges::lower_bound(weightUpTo, place) - weightUpTo.begin();
        points.push_back(PointIn(corners.subspan(triangle * 3).first<3>(), random));
    }
    return points;
}

void WriteDance(const Model& model, const std::string& path) {
    // Every shape lists its points clockwise, so that no butterfly has far to go between two.
    std::vector<Vertex> points = Strew(model, DancePoints);
    std::ranges::stable_sort(points, {}, [](const Vertex& v) { return std::atan2(v.position.x, v.position.y); });

    std::string bytes;
    const auto append = [&](auto value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); };
    append(std::int32_t{DancePoints});
    for (const Vertex& point : points) append(Scaled(point.position, {-1, 1, 1}));
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    if (!Files::Replace(path, bytes)) throw Error(path + " cannot be written");
}

/// Three arms that widen as they climb. The normals point down and inward, against the way that the points leave.
Vertex SpiralPoint(int index, Random& random) {
    constexpr int Arms = 3;
    const float along = static_cast<float>(index) / SingerPoints;
    const float degrees = static_cast<float>(index % Arms) * 360 / Arms + along * 400;
    const Vector3 outward = Quaternion::AngleAxis(degrees, Vector3::Up) * Vector3::Forward;
    Vertex point;
    point.position = outward * (9 + 27 * along * along) + Vector3::Up * (50 * along) + random.InsideUnitSphere();
    point.normal = -Normalized(outward + Vector3::Up * 0.7f);
    return point;
}

void WriteSinger(Model model, const std::string& path) {
    Surface figure{Strew(model, SingerPoints)}, spiral;
    std::ranges::stable_sort(figure.vertices, {}, [](const Vertex& v) { return v.position.y; });
    const Bounds bounds = figure.GetBounds();
    Random random;
    for (Vertex& point : figure.vertices) {
        const float height = Math::InverseLerp(bounds.min.y, bounds.max.y, point.position.y);
        point.color = {height, 0, 0, height * 0.8f + random.Range(0, 0.2f)};
        spiral.vertices.push_back(SpiralPoint(CountOf(spiral.vertices), random));
    }
    model.nodes[0].pieces = {{"scenery", figure}};
    Node& node = model.nodes.emplace_back();
    node.name = "Spiral";
    node.pieces = {{"scenery", spiral}};
    WriteGlb(model, path);
}

}  // namespace

int main(int count, char** arguments) {
    if (count != 3) {
        fmt::print(stderr, "usage: make_figure RECIPE.json OUTPUT.bytes|OUTPUT.glb\n");
        return 2;
    }
    try {
        const std::string source = arguments[1], output = arguments[2];
        const std::optional<std::string> text = Files::Read(source);
        if (!text) throw Error("cannot read " + source);
        const Document document(source, *text);
        const Model model = recipe::ReadModel(document.Top(), "Figure");
        if (output.ends_with(".glb")) WriteSinger(model, output);
        else WriteDance(model, output);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
