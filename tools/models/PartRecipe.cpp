/*
 * Turns a list of parts into coloured surfaces bound to bones, all added to one node of the model.
 * `PartReader` walks the tree of parts, and each group hands its style and each of its placements
 * down to the parts inside. A part without inner parts is built anew for every placement: shaped,
 * roughened, placed, painted, shaded, lined and bound, in that order. Bones are looked up by name
 * and weighed by their rest positions, so all nodes must be in place beforehand.
 */
#include <algorithm>

#include "ModelRecipe.h"
#include "engine/math/Curve.h"
#include "engine/render/GltfSpace.h"

using namespace engine;
using namespace modelling;

namespace recipe {
namespace {

constexpr float SmoothCreaseDegrees = 65;

/// What a part takes from the groups around it.
struct Style {
    Gradient paint;
    std::string material = "scenery";
    bool smooth = false;
    float jitter = 0, mottle = 0;
    int seed = 0;
    // Indices of nodes, in order along the chain. None means that the part follows its own node,
    // and one that it follows that bone alone.
    std::vector<int> bones;
};

/// Where one copy of a part goes, in the space of its node.
struct Placement {
    Matrix4 matrix;
    bool twin = false;  ///< It is on the other side of the body, and follows that side's bones.
};

Matrix4 ReadPose(const Data& data) {
    // A bare array is a position alone, a short form for the entries of "copies".
    if (data.Raw().IsArray()) return Matrix4::Compose(data.As<Vector3>());
    return Matrix4::Compose(data.Get("position", Vector3::Zero), data.Get("rotation", Quaternion()),
                            data.Get("scale", Vector3::One));
}

/// Replaces each placement by one for each variant.
void Multiply(std::vector<Placement>& placements, const std::vector<Placement>& variants) {
    // Two placements and three variants make six. The inner matrix acts first on a vertex, then
    // the outer one. Two mirrorings across x cancel out, so `twin` is set only when exactly one of
    // the pair has it. An empty list of variants leaves no placements.
    std::vector<Placement> result;
    for (const Placement& outer : placements) {
        for (const Placement& inner : variants)
            result.push_back({outer.matrix * inner.matrix, outer.twin != inner.twin});
    }
    placements = std::move(result);
}

std::vector<Placement> ReadMirror(const Data& axis) {
    // The default placement keeps the original beside its reflection. Only the x axis swaps the
    // sides of the body, so the reflections in y and z keep the bones they were given.
    if (axis.Text() == "x") return {{}, {GltfSpace::Mirror, true}};
    if (axis.Text() == "y") return {{}, {Matrix4::Compose({}, {}, {1, -1, 1})}};
    if (axis.Text() == "z") return {{}, {Matrix4::Compose({}, {}, {1, 1, -1})}};
    axis.Fail("must be \"x\", \"y\" or \"z\"");
}

std::vector<Placement> ReadRadial(const Data& data) {
    // The turns start at zero and stop short of the full circle: a count of 4 gives 0, 90, 180 and
    // 270 degrees.
    const int count = data.As<int>();
    if (count < 1) data.Fail("must be at least 1");
    std::vector<Placement> turns;
    for (int i = 0; i < count; ++i)
        turns.push_back({Matrix4::Compose({}, Quaternion::Euler(0, 360.0f * i / count, 0))});
    return turns;
}

std::vector<Placement> ReadCopies(const Data& list) {
    std::vector<Placement> copies;
    for (const Data& copy : list.Elements()) {
        if (copy.Raw().IsObject()) copy.ExpectOnly({"position", "rotation", "scale"});
        copies.push_back({ReadPose(copy)});
    }
    return copies;
}

/// A part is posed, then copied, then repeated round the y axis, then mirrored.
std::vector<Placement> ReadPlacements(const Data& part, const Placement& group) {
    // The steps are multiplied in from the outermost to the innermost, the reverse of the order in
    // which they act on a vertex. "mirror" with a "radial" of 4 makes eight placements, all inside
    // that of the group.
    std::vector<Placement> placements{group};
    if (const auto axis = part.Find("mirror")) Multiply(placements, ReadMirror(*axis));
    if (const auto count = part.Find("radial")) Multiply(placements, ReadRadial(*count));
    if (const auto copies = part.Find("copies")) Multiply(placements, ReadCopies(*copies));
    Multiply(placements, {{ReadPose(part)}});
    return placements;
}

void Paint(Surface& surface, const Gradient& paint) {
    // The gradient runs over the height of this one surface, from its lowest vertex to its
    // highest, so each copy shows the whole of it however tall it is.
    const Bounds bounds = surface.GetBounds();
    for (Vertex& vertex : surface.vertices) {
        vertex.color = paint.Evaluate(Math::InverseLerp(bounds.min.y, bounds.max.y, vertex.position.y));
    }
}

/// Shares the vertex between the two joints of the chain that it lies between.
void Weigh(Vertex& vertex, const std::vector<int>& bones, const std::vector<Vector3>& joints) {
    // With a single bone there is no segment to search, and this stays the result. `bones` must
    // not be empty, and `joints` must run parallel to it.
    vertex.bones = {bones[0], bones[0]};
    float nearest = Math::Infinity;
    for (std::size_t i = 0; i + 1 < joints.size(); ++i) {
        const Vector3 onChain = ClosestPointOnSegment(vertex.position, joints[i], joints[i + 1]);
        if (const float distance = Distance(vertex.position, onChain); distance < nearest) {
            nearest = distance;
            vertex.bones = {bones[i], bones[i + 1]};
            // The share of the second bone grows along the segment: with joints at 0 and 10 and
            // the closest point at 3, it is 0.3. A vertex beyond an end of the chain has that end
            // as its closest point and follows the end bone alone.
            vertex.secondShare = Math::InverseLerp(0, Distance(joints[i], joints[i + 1]), Distance(joints[i], onChain));
        }
    }
}

class PartReader {
public:
    PartReader(const Data& recipe, Model& target, int index)
        : palette(recipe.Find("palette")), model(target), nodeIndex(index) {}

    void ReadAll(const Data& parts, const Style& groupStyle, const Placement& group) {
        for (const Data& part : parts.Elements()) {
            ExpectKnownMembers(part);
            const Style style = ReadStyle(part, groupStyle);
            for (const Placement& placement : ReadPlacements(part, group)) {
                // A part with "parts" is a group, and a shape named beside them is not read. Its
                // placement becomes the group of the inner parts, so the counts multiply down the
                // tree: two copies of a group with three shapes make six.
                if (const auto inner = part.Find("parts")) ReadAll(*inner, style, placement);
                else AddShape(part, style, placement);
            }
        }
    }

private:
    static void ExpectKnownMembers(const Data& part) {
        // clang-format off
        part.ExpectOnly({
            "parts", "box", "sphere", "icosphere", "cylinder", "cone", "lathe", "torus", "tube", "extrude", "plane",
            "quad", "bevel", "rings", "sides", "arc", "pleat", "detail", "top", "radius", "steps", "depth", "cells",
            "position", "rotation", "scale", "copies", "radial", "mirror",
            "color", "gradient", "inside", "material", "smooth", "jitter", "mottle", "seed", "bone", "bones"});
        // clang-format on
    }

    Color ReadColor(const Data& data) const {
        // Text without a leading '#' is the name of a palette entry. A recipe without a palette
        // fails in the same way as an unknown name.
        if (!data.Raw().IsText() || data.Text().starts_with('#')) return data.As<Color>();
        const auto entry = palette ? palette->Find(data.Text()) : std::nullopt;
        if (!entry) data.Fail("the palette has no colour called " + data.Text());
        return entry->As<Color>();
    }

    /// Colours spread evenly from bottom to top, or [height, colour] keys.
    Gradient ReadGradient(const Data& data) const {
        Gradient gradient;
        const std::vector<Data> keys = data.Elements();
        for (const Data& key : keys) {
            // Exactly two items make a [height, colour] key. Any other key is a colour that gets
            // its height from its place in the list: three colours sit at 0, 0.5 and 1.
            if (key.Raw().Items().size() == 2) {
                gradient.keys.push_back({key.Elements()[0].As<float>(), ReadColor(key.Elements()[1])});
            } else {
                gradient.keys.push_back({Math::Ratio(CountOf(gradient.keys), CountOf(keys) - 1), ReadColor(key)});
            }
        }
        return gradient;
    }

    // `style` is a copy, so what a part sets reaches the parts inside it but not its neighbours.
    // Where both are given, "gradient" wins over "color" and "bones" over "bone", because they are
    // read later.
    Style ReadStyle(const Data& part, Style style) const {
        if (const auto color = part.Find("color")) style.paint = {{{0, ReadColor(*color)}}};
        if (const auto gradient = part.Find("gradient")) style.paint = ReadGradient(*gradient);
        style.material = part.Get("material", style.material);
        style.smooth = part.Get("smooth", style.smooth);
        style.jitter = part.Get("jitter", style.jitter);
        style.mottle = part.Get("mottle", style.mottle);
        style.seed = part.Get("seed", style.seed);
        if (const auto bone = part.Find("bone")) style.bones = {NodeNamed(bone->Text(), model, *bone)};
        if (const auto chain = part.Find("bones")) {
            style.bones.clear();
            for (const Data& bone : chain->Elements()) style.bones.push_back(NodeNamed(bone.Text(), model, bone));
        }
        return style;
    }

    void AddShape(const Data& part, const Style& style, const Placement& placement) {
        Surface surface = ReadShape(part);
        if (surface.vertices.empty()) part.Fail("the shape has no area");

        // Each copy of a part is roughened in its own way.
        const int seed = style.seed * 1000 + shapeCount++;
        // The seed joins the style's seed with a running count: with seed 2, the fifth shape gets
        // 2004. A shape added earlier in the list therefore changes the roughness of those after
        // it. The jitter comes before the placement, so a scale enlarges it too.
        surface.Jitter(style.jitter, seed);
        surface.Transform(placement.matrix);
        // Painting waits for the placement, because the gradient follows height in the space of
        // the node, not of the part.
        Paint(surface, style.paint);
        surface.Shade(style.smooth ? SmoothCreaseDegrees : 0);
        // The lining copies the surface as it stands after shading, and joins it before the
        // mottling and the binding, so that it gets both.
        if (const auto inside = part.Find("inside")) surface.Append(Lining(surface, ReadColor(*inside)));
        surface.Mottle(style.mottle, seed);
        Bind(surface, style.bones, placement.twin, part);
        // Parts of the same material end up in one surface of the node.
        model.nodes[nodeIndex].SurfaceOf(style.material).Append(surface);
    }

    static Surface Lining(Surface surface, Color color) {
        surface.TurnInsideOut();
        for (Vertex& vertex : surface.vertices) vertex.color = color;
        return surface;
    }

    /// A part without bones follows its own node.
    void Bind(Surface& surface, std::vector<int> bones, bool twin, const Data& part) {
        if (bones.empty()) {
            // The node is not marked as skinned here, but an earlier or later part with bones may
            // still mark it, so these vertices name the node itself as their bone.
            for (Vertex& vertex : surface.vertices) vertex.bones = {nodeIndex, nodeIndex};
            return;
        }
        model.nodes[nodeIndex].skinned = true;
        // The vertices are in the space of this node, so the joints are brought there from the
        // space of the model before distances are measured.
        const Matrix4 toNode = Inverse(model.RestMatrix(nodeIndex));
        std::vector<Vector3> joints;
        for (int& bone : bones) {
            // `bones` is a copy, so the style keeps its own side for the next placement. A bone
            // without ".L" or ".R" is its own twin and stays, while a missing twin fails at the
            // part.
            if (twin) bone = NodeNamed(TwinName(model.nodes[bone].name), model, part);
            joints.push_back(toNode.TransformPoint(model.RestMatrix(bone).Position()));
        }
        for (Vertex& vertex : surface.vertices) Weigh(vertex, bones, joints);
    }

    std::optional<Data> palette;
    Model& model;
    int nodeIndex;
    // Counts across all groups of one `ReadParts` call, and starts again with the next.
    int shapeCount = 0;
};

}  // namespace

void ReadParts(const Data& parts, const Data& recipe, Model& model, int node) {
    PartReader(recipe, model, node).ReadAll(parts, {}, {});
}

}  // namespace recipe
