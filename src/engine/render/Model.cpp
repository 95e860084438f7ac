/*
 * Turns the bytes of a binary glTF file into assets that belong to one model. The bytes are parsed
 * first; then meshes, animation clips and finally a prefab of the node tree are made and collected
 * as the model's parts. The prefab refers to meshes, materials and bones by name, so the names
 * given to the parts must match those written in the description. Positions, rotations, bind poses
 * and winding are all converted from the file's mirrored space, and a change to one of these
 * conversions has to be matched in the others. Data that cannot be used throws, which leaves the
 * model's earlier parts in place.
 */
#include "engine/render/Model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <numeric>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Prefab.h"
#include "engine/render/GltfSpace.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Ends the recursion for a file in which a node is its own descendant. Roots have depth 0, so
// depth 64 is still accepted.
constexpr int MaxNodeDepth = 64;

// Only the first line of the parser's error goes into the exception, and warnings are dropped.
tinygltf::Model Parse(std::string_view bytes) {
    tinygltf::Model file;
    std::string error, warning;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!tinygltf::TinyGLTF().LoadBinaryFromMemory(&file, &error, &warning, data, bytes.size())) {
        throw DataError("not a binary glTF file: " + error.substr(0, error.find('\n')));
    }
    return file;
}

template <class Stored> float Decode(const unsigned char* bytes, bool normalized) {
    Stored value;
    // Copied rather than cast, because the bytes need not be aligned for the type.
    std::memcpy(&value, bytes, sizeof value);
    // Normalized integers map their greatest value to 1: a byte of 255 gives 1 and 51 gives 0.2.
    return normalized ? static_cast<float>(value) / std::numeric_limits<Stored>::max() : static_cast<float>(value);
}

float Decode(const unsigned char* bytes, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return Decode<float>(bytes, false);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Decode<std::uint8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Decode<std::uint16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Decode<std::uint32_t>(bytes, false);
        default: throw DataError("an array holds signed integers, which are not supported");
    }
}

// The parser leaves the list empty for a property that the file does not set.
Vector3 VectorOr(const std::vector<double>& numbers, Vector3 fallback) {
    if (numbers.size() < 3) return fallback;
    return {static_cast<float>(numbers[0]), static_cast<float>(numbers[1]), static_cast<float>(numbers[2])};
}

Json ListOf(Vector3 v) { return Json::Array({v.x, v.y, v.z}); }

/// Turns a parsed file into assets that belong to `model`.
class Importer {
public:
    Importer(std::string_view bytes, Model& owner) : file(Parse(bytes)), model(owner) {}

    // Call once: the parts are moved out at the end. Their order matters to `FindPart`, which
    // returns the first match.
    std::vector<Ref<Asset>> Import() {
        for (int mesh = 0; mesh < CountOf(file.meshes); ++mesh) ImportMesh(mesh);
        for (const tinygltf::Animation& animation : file.animations) ImportClip(animation);
        ImportNodes();
        return std::move(parts);
    }

private:
    /// A mesh's arrays, gathered from its primitives.
    struct Arrays {
        std::vector<Vector3> vertices, normals;
        std::vector<Vector2> uvs;
        std::vector<Color> colors;
        std::vector<BoneWeights> weights;
        // One list for each primitive, which becomes the sub-mesh of the same number.
        std::vector<std::vector<int>> triangles;
    };

    // The list holds references to the assets, so the result stays valid when later parts make the
    // list grow.
    template <class T> T& AddPart(const std::string& name) {
        T& part = Assets::Create<T>(model);
        part.SetName(name);
        parts.push_back(part);
        return part;
    }

    /// Calls `take(element)` for each element of an accessor; a missing fourth number is 1.
    template <class Take> void Read(int index, Take take) const {
        const tinygltf::Accessor& accessor = At(file.accessors, index);
        const tinygltf::BufferView& view = At(file.bufferViews, accessor.bufferView);
        const std::vector<unsigned char>& bytes = At(file.buffers, view.buffer).data;
        const int width = tinygltf::GetNumComponentsInType(accessor.type);
        const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const int stride = accessor.ByteStride(view);
        const std::size_t start = view.byteOffset + accessor.byteOffset;
        // Must come before the range check, where count - 1 would wrap around for zero.
        if (accessor.count == 0) return;
        // The last element counts with its own size and not the stride, since interleaved data may
        // end without padding. With start 100, three elements, a stride of 16 and 12 bytes each,
        // the buffer needs 100 + 32 + 12 = 144 bytes. Testing count and start alone first keeps
        // the sum from overflowing on huge values.
        if (width <= 0 || size <= 0 || stride <= 0 || accessor.count > bytes.size() || start > bytes.size() ||
            start + (accessor.count - 1) * stride + width * size > bytes.size()) {
            throw DataError("an array runs past the end of the file");
        }
        for (std::size_t i = 0; i < accessor.count; ++i) {
            // Sixteen numbers hold the largest element, a 4x4 matrix. Narrower elements leave the
            // rest at these defaults, so a colour without alpha is opaque.
            float numbers[16] = {0, 0, 0, 1};
            for (int k = 0; k < width; ++k) numbers[k] = Decode(&bytes[start + i * stride + k * size], accessor);
            const auto element = std::bit_cast<Matrix4>(numbers);
            // A callback that accepts a matrix gets all sixteen numbers; the others get the first
            // four as a vector, with a single number in x.
            if constexpr (std::is_invocable_v<Take, Matrix4>) take(element);
            else take(element.columns[0]);
        }
    }

    // An attribute that the primitive lacks is no error: `take` is not called and the arrays keep
    // their length.
    template <class Take> void ReadAttribute(const tinygltf::Primitive& primitive, const char* name, Take take) const {
        const auto found = primitive.attributes.find(name);
        if (found != primitive.attributes.end()) Read(found->second, take);
    }

    void Gather(const tinygltf::Primitive& primitive, Arrays& arrays) const {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES) throw DataError("only triangles are supported");
        // Indices in the file count from the start of their own primitive, but the mesh has one
        // vertex array. If 24 vertices came before, index 5 becomes 29.
        const int first = CountOf(arrays.vertices);
        ReadAttribute(primitive, "POSITION",
                      [&](Vector4 v) { arrays.vertices.push_back(GltfSpace::Mirrored(XYZ(v))); });
        ReadAttribute(primitive, "NORMAL", [&](Vector4 v) { arrays.normals.push_back(GltfSpace::Mirrored(XYZ(v))); });
        ReadAttribute(primitive, "TEXCOORD_0", [&](Vector4 v) {
            arrays.uvs.push_back(GltfSpace::FlippedUv({v.x, v.y}));
        });
        ReadAttribute(primitive, "COLOR_0", [&](Vector4 v) {
            arrays.colors.push_back(GltfSpace::FromFile({v.x, v.y, v.z, v.w}));
        });
        // Keeps colours in step with vertices when only some primitives have them. After 24
        // uncoloured vertices, the next primitive's first colour lands at 24, where it belongs.
        arrays.colors.resize(arrays.vertices.size(), Color::White);

        // The weights create the entries and the joints then fill in their bones, so the weights
        // have to be read first. Counting starts at the entries of earlier primitives.
        std::size_t vertex = arrays.weights.size();
        ReadAttribute(primitive, "WEIGHTS_0", [&](Vector4 v) { arrays.weights.push_back({{}, {v.x, v.y, v.z, v.w}}); });
        ReadAttribute(primitive, "JOINTS_0", [&](Vector4 v) {
            const auto bone = [](float index) { return static_cast<std::uint8_t>(Math::TruncateToInt(index)); };
            At(arrays.weights, vertex++).bones = {bone(v.x), bone(v.y), bone(v.z), bone(v.w)};
        });

        std::vector<int>& indices = arrays.triangles.emplace_back();
        if (primitive.indices >= 0) {
            Read(primitive.indices, [&](Vector4 v) { indices.push_back(Math::TruncateToInt(v.x + first)); });
        } else {
            // Without indices, each three vertices in a row are a triangle.
            indices.resize(arrays.vertices.size() - first);
            std::iota(indices.begin(), indices.end(), first);
        }
        // The mirroring has turned every face inside out.
        for (std::size_t i = 2; i < indices.size(); i += 3) std::swap(indices[i - 1], indices[i]);
    }

    void ImportMesh(int index) {
        Arrays arrays;
        for (const tinygltf::Primitive& primitive : file.meshes[index].primitives) Gather(primitive, arrays);

        Mesh& mesh = AddPart<Mesh>(file.meshes[index].name);
        mesh.SetVertices(arrays.vertices);
        mesh.SetUvs(arrays.uvs);
        mesh.SetColors(arrays.colors);
        // The vertices are already set, as the index check needs them. Sub-mesh i is primitive i,
        // the order in which `DescribeRenderer` lists the materials.
        for (int i = 0; i < CountOf(arrays.triangles); ++i) mesh.SetTriangles(arrays.triangles[i], i);
        // Normals are used only if every vertex has one; a single primitive without them has all
        // recalculated. That reads the triangles, so it comes after them.
        if (arrays.normals.size() == arrays.vertices.size()) mesh.SetNormals(arrays.normals);
        else mesh.RecalculateNormals();

        // In glTF the skin belongs to the node and not the mesh, so the nodes that show this mesh
        // are searched. If several have a skin, the last one's bind poses stay. They follow the
        // order of the skin's joints, as do the bone names in `DescribeRenderer`.
        for (const tinygltf::Node& node : file.nodes) {
            if (node.mesh != index || node.skin < 0) continue;
            std::vector<Matrix4> bindPoses;
            Read(At(file.skins, node.skin).inverseBindMatrices,
                 [&](const Matrix4& matrix) { bindPoses.push_back(GltfSpace::Mirrored(matrix)); });
            mesh.SetSkin(arrays.weights, bindPoses);
        }
    }

    void ImportClip(const tinygltf::Animation& animation) {
        using enum AnimationClip::Channel;
        AnimationClip& clip = AddPart<AnimationClip>(animation.name);
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            const std::string& path = channel.target_path;
            // These animate morph targets, for which a track has no channel.
            if (path == "weights") continue;
            const tinygltf::AnimationSampler& sampler = At(animation.samplers, channel.sampler);
            AnimationClip::Track track{At(file.nodes, channel.target_node).name, path == "translation" ? Position
                                                                                 : path == "rotation"  ? Rotation
                                                                                                       : Scale};
            // Mirroring along x negates a position's x. A rotation keeps its turn about x and
            // reverses those about y and z: (0, 0.6, 0, 0.8) becomes (0, -0.6, 0, 0.8).
            // `DescribeNode` does the same to the rest rotation.
            const Vector4 signs = track.channel == Position   ? Vector4{-1, 1, 1, 1}
                                  : track.channel == Rotation ? Vector4{1, -1, -1, 1}
                                                              : Vector4{1, 1, 1, 1};
            Read(sampler.input, [&](Vector4 v) { track.times.push_back(v.x); });
            Read(sampler.output, [&](Vector4 v) {
                track.values.push_back({v.x * signs.x, v.y * signs.y, v.z * signs.z, v.w});
            });
            track.stepped = sampler.interpolation == "STEP";
            // The order test alone would let NaN through, since every comparison with it is false.
            // Equal times are allowed.
            if (!std::ranges::is_sorted(track.times) ||
                !std::ranges::all_of(track.times, [](float t) { return std::isfinite(t); })) {
                throw DataError("the keys of the clip " + animation.name + " are out of order");
            }
            // Cubic splines store three values for each key, so 4 keys come with 12 values and are
            // refused here. The test for no keys also protects `back()` below.
            if (track.times.empty() || track.values.size() != track.times.size()) {
                throw DataError("the clip " + animation.name + " needs one value for each key");
            }
            // The times are sorted, so the last is the greatest, and the clip lasts as long as its
            // longest track.
            clip.length = Math::Max(clip.length, track.times.back());
            clip.tracks.push_back(std::move(track));
        }
    }

    Json DescribeRenderer(const tinygltf::Node& node) const {
        const tinygltf::Mesh& mesh = At(file.meshes, node.mesh);
        Json renderer, materials, bones;
        // The text after "#" is the name that `ImportMesh` gave the part.
        renderer.Set("mesh", model.SourcePath() + "#" + mesh.name);
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            // One entry for each primitive, even if two share a material, because entries pair
            // with sub-meshes by position.
            materials.Append("materials/" +
                             (primitive.material < 0 ? "scenery" : At(file.materials, primitive.material).name));
        }
        renderer.Set("materials", materials);
        if (node.skin < 0) return renderer;
        // The order must stay that of the joints: the bone indices in the vertices point into this
        // list.
        for (const int joint : At(file.skins, node.skin).joints) bones.Append(At(file.nodes, joint).name);
        renderer.Set("bones", bones);
        return renderer;
    }

    Json DescribeNode(int index, int depth) const {
        if (depth > MaxNodeDepth) throw DataError("the nodes are nested too deeply");
        const tinygltf::Node& node = At(file.nodes, index);
        Json object;
        object.Set("name", node.name);
        object.Set("position", ListOf(GltfSpace::Mirrored(VectorOr(node.translation, Vector3::Zero))));
        object.Set("scale", ListOf(VectorOr(node.scale, Vector3::One)));
        // A rotation that is not given is left out of the description, unlike position and scale,
        // which get defaults.
        if (const auto& q = node.rotation; q.size() == 4)
            object.Set("rotation", Json::Array({q[0], -q[1], -q[2], q[3]}));
        if (node.mesh >= 0) object.Set(node.skin < 0 ? "MeshRenderer" : "SkinnedMeshRenderer", DescribeRenderer(node));
        object.Set("children", DescribeNodes(node.children, depth + 1));
        return object;
    }

    Json DescribeNodes(const std::vector<int>& nodes, int depth) const {
        Json list = Json::Array();
        for (const int node : nodes) list.Append(DescribeNode(node, depth));
        return list;
    }

    void ImportNodes() {
        // The parser reports -1 if the file names no default scene; the first one is used then.
        const std::vector<int>& roots = At(file.scenes, std::max(file.defaultScene, 0)).nodes;
        Prefab& prefab = AddPart<Prefab>(model.Name());
        prefab.file = model.SourcePath();
        // A lone root named like the model becomes the prefab's own object. Otherwise, as with the
        // roots "lid" and "base", the prefab is an outer object with the roots as its children.
        if (roots.size() == 1 && At(file.nodes, roots[0]).name == model.Name())
            prefab.description = DescribeNode(roots[0], 0);
        else prefab.description.Set("children", DescribeNodes(roots, 0));
    }

    tinygltf::Model file;
    Model& model;
    std::vector<Ref<Asset>> parts;
};

}  // namespace

// The assignment happens after the whole import, so an exception leaves the old parts untouched.
void Model::Load(std::string_view bytes) { parts = Importer(bytes, *this).Import(); }

// An empty name matches the first part of the wanted type. The result is null if nothing fits, and
// the model keeps its reference to the part.
Asset* Model::FindPart(const Type& wanted, std::string_view part) {
    for (const Ref<Asset>& asset : parts) {
        if (asset && wanted.GetTraits().accepts(asset.Get()) && (part.empty() || asset->Name() == part))
            return asset.Get();
    }
    return nullptr;
}

}  // namespace engine
