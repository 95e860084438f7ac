/*
 * Encodes a model as binary glTF and writes it to disk, and looks up nodes and their rest poses.
 * The encoder does its work in the constructor: it walks the nodes, then the clips, appending raw
 * numbers to one byte buffer while lists of JSON items grow beside it. Items refer to one another
 * by their index in those lists, so the order in which they are added matters. Asking for the
 * bytes afterwards wraps the JSON and the buffer in chunks behind a header. Vertices, transforms
 * and tracks are turned into the file's axes on their way in.
 */
#include "modelling/Glb.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "engine/render/GltfSpace.h"
#include "engine/types/Errors.h"
#include "engine/types/Json.h"

using namespace engine;

namespace modelling {
namespace {

// These are glTF's own codes and go into `componentType` as they are, so they must not be
// renumbered.
enum class Component { UnsignedShort = 5123, UnsignedInt = 5125, Float = 5126 };

Json ListOf(Vector3 v) { return Json::Array({v.x, v.y, v.z}); }

Json ObjectOf(std::initializer_list<std::pair<std::string_view, Json>> members) {
    Json object = Json::Object();
    for (const auto& [name, value] : members) object.Set(name, value);
    return object;
}

// The index returned stays good because the lists are only ever appended to.
int Add(std::vector<Json>& list, Json item) {
    list.push_back(std::move(item));
    return CountOf(list) - 1;
}

// Writes 32 bits with the lowest byte first, whatever the machine's byte order: 300 becomes 2C 01
// 00 00. Higher bits are dropped.
void AppendWord(std::string& bytes, std::size_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
}

void AppendChunk(std::string& bytes, std::string_view kind, std::string content, char padding) {
    // The outer remainder keeps content that already fits from gaining four bytes: 13 bytes get 3
    // more, 16 get none. The length written next counts the padding.
    content.append((4 - content.size() % 4) % 4, padding);
    AppendWord(bytes, content.size());
    bytes.append(kind).append(content);
}

/// A surface in the file's axes, with equal vertices merged.
struct IndexedSurface {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    explicit IndexedSurface(Surface surface) {
        // The surface was taken by value, so mirroring it leaves the model untouched.
        surface.Transform(GltfSpace::Mirror);
        // The keys are views of the bytes in `surface.vertices`, so that list must not change
        // while the map is in use. Comparing bytes means that vertices merge only if every field
        // matches exactly; a different normal or uv keeps them apart.
        std::unordered_map<std::string_view, std::uint32_t> indexOf;
        for (const Vertex& vertex : surface.vertices) {
            const std::string_view bytes(reinterpret_cast<const char*>(&vertex), sizeof vertex);
            // The size before the push is the index the new vertex will get. Triangles A B C and A
            // C D leave four vertices and the indices 0 1 2 0 2 3.
            const auto [entry, isNew] = indexOf.try_emplace(bytes, vertices.size());
            if (isNew) vertices.push_back(vertex);
            indices.push_back(entry->second);
        }
    }
};

// Keeps a reference to the model, which must outlive the encoder.
class Encoder {
public:
    explicit Encoder(const Model& source) : model(source) {
        // Each call adds one JSON node, in order, so a node has the same index in the file as in
        // the model. Child lists, skins and animation targets write model indices directly and
        // depend on this.
        for (int node = 0; node < CountOf(model.nodes); ++node) AddNode(node);
        for (const Clip& clip : model.clips) AddClip(clip);
    }

    std::string Bytes() const {
        std::string chunks;
        AppendChunk(chunks, "JSON", Description().Dump(), ' ');
        // The length is given because a view made from the literal alone would end before its zero
        // byte. Without data there is no binary chunk, and `Description` leaves out `buffers` to
        // match.
        if (!buffer.empty()) AppendChunk(chunks, std::string_view("BIN\0", 4), buffer, '\0');

        constexpr std::size_t HeaderSize = 12;
        std::string bytes = "glTF";
        AppendWord(bytes, 2);
        // The total includes the header itself. With 16 bytes of JSON and no buffer, the chunk
        // takes 8 + 16 bytes and the file 36.
        AppendWord(bytes, HeaderSize + chunks.size());
        return bytes + chunks;
    }

private:
    Json Description() const {
        Json root = ObjectOf({{"asset", ObjectOf({{"version", "2.0"}, {"generator", "Lanternwing"}})},
                              {"scene", 0},
                              {"scenes", Json::Array({ObjectOf({{"nodes", ChildrenOf(-1)}})})}});
        for (const auto& [name, list] : {std::pair{"nodes", &nodes},
                                         {"meshes", &meshes},
                                         {"materials", &materials},
                                         {"skins", &skins},
                                         {"animations", &animations},
                                         {"accessors", &accessors},
                                         {"bufferViews", &views}}) {
            // glTF does not allow these arrays to be empty, so a list without items is left out.
            if (!list->empty()) root.Set(name, Json::Array(*list));
        }
        if (!buffer.empty()) root.Set("buffers", Json::Array({ObjectOf({{"byteLength", CountOf(buffer)}})}));
        return root;
    }

    // Passing -1 gives the roots. With the parents -1, 0, 0 it returns [0] for -1 and [1, 2] for
    // 0.
    Json ChildrenOf(int parent) const {
        Json children = Json::Array();
        for (int node = 0; node < CountOf(model.nodes); ++node) {
            if (model.nodes[node].parent == parent) children.Append(node);
        }
        return children;
    }

    /// Stores `convert(item)` for each item, and returns the accessor.
    template <class List, class Convert>
    int AddArray(const List& items, const char* shape, Convert convert, Component component = Component::Float) {
        const int start = CountOf(buffer);
        for (const auto& item : items) {
            // The value's memory is copied as it is, so its layout must match `shape` and
            // `component`; the compiler checks nothing but its size.
            const auto value = convert(item);
            // glTF wants data aligned to its component size. With whole words the next array
            // starts aligned without padding.
            static_assert(sizeof value % 4 == 0, "every array must start on a word");
            buffer.append(reinterpret_cast<const char*>(&value), sizeof value);
        }
        // Each array gets a view of its own, tightly packed, so neither a stride nor an accessor
        // offset is needed.
        const int view =
            Add(views, ObjectOf({{"buffer", 0}, {"byteOffset", start}, {"byteLength", CountOf(buffer) - start}}));
        return Add(accessors, ObjectOf({{"bufferView", view},
                                        {"componentType", static_cast<int>(component)},
                                        {"count", CountOf(items)},
                                        {"type", shape}}));
    }

    // glTF requires a range on positions and on animation times. Returning the accessor lets the
    // call wrap `AddArray`.
    int WithRange(int accessor, Json min, Json max) {
        accessors[accessor].Set("min", std::move(min));
        accessors[accessor].Set("max", std::move(max));
        return accessor;
    }

    void AddNode(int index) {
        const Node& node = model.nodes[index];
        const Quaternion rotation = GltfSpace::Mirrored(node.rotation);
        // Scale is written unmirrored, unlike position and rotation; `AddValues` makes the same
        // distinction for tracks.
        Json json = ObjectOf({{"name", node.name},
                              {"translation", ListOf(GltfSpace::Mirrored(node.position))},
                              {"rotation", Json::Array({rotation.x, rotation.y, rotation.z, rotation.w})},
                              {"scale", ListOf(node.scale)}});
        // Children come later in the list and may not be written yet, but their indices are
        // already known.
        if (Json children = ChildrenOf(index); !children.Items().empty()) json.Set("children", std::move(children));

        // The list is empty for an unskinned node, and then both the skin and the vertex weights
        // are left out.
        const std::vector<int> joints = JointsOf(node);
        if (!joints.empty()) json.Set("skin", AddSkin(index, joints));
        Json primitives = Json::Array();
        for (const Node::Piece& piece : node.pieces) primitives.Append(Primitive(piece, joints));
        if (!node.pieces.empty()) {
            json.Set("mesh", Add(meshes, ObjectOf({{"name", node.name}, {"primitives", primitives}})));
        }
        Add(nodes, std::move(json));
    }

    /// The nodes that a node's vertices follow, in order.
    static std::vector<int> JointsOf(const Node& node) {
        std::vector<int> joints;
        if (!node.skinned) return joints;
        for (const Node::Piece& piece : node.pieces) {
            // Both bones count, even where the second has no share, because `AddWeights` looks up
            // both.
            for (const Vertex& v : piece.surface.vertices) joints.insert(joints.end(), v.bones.begin(), v.bones.end());
        }
        // Bones (4, 2) and (2, 2) give the joints 2, 4. The position in this list is the slot that
        // vertices refer to.
        std::ranges::sort(joints);
        joints.erase(std::unique(joints.begin(), joints.end()), joints.end());
        return joints;
    }

    int AddSkin(int node, const std::vector<int>& joints) {
        // Takes a vertex from the node's space to the model's and from there into the joint's, all
        // at rest. A joint at rest undoes its own inverse, so the mesh then appears where its node
        // puts it. The matrices must stay in the order of `joints`.
        const int bindPoses = AddArray(joints, "MAT4", [&](int joint) {
            return GltfSpace::Mirrored(Inverse(model.RestMatrix(joint)) * model.RestMatrix(node));
        });
        return Add(skins, ObjectOf({{"joints", Json::Array({joints.begin(), joints.end()})},
                                    {"inverseBindMatrices", bindPoses}}));
    }

    Json Primitive(const Node::Piece& piece, const std::vector<int>& joints) {
        // Vertices are mirrored here, so the steps below must not mirror positions or normals
        // again.
        const IndexedSurface surface(piece.surface);
        Json attributes = Attributes(surface.vertices);
        if (!joints.empty()) AddWeights(attributes, surface.vertices, joints);
        const int indices = AddArray(surface.indices, "SCALAR", std::identity(), Component::UnsignedInt);
        return ObjectOf({{"attributes", attributes}, {"indices", indices}, {"material", MaterialOf(piece.material)}});
    }

    Json Attributes(const std::vector<Vertex>& vertices) {
        // Measured on the mirrored vertices, so the range agrees with the positions stored.
        const Bounds bounds = Surface{vertices}.GetBounds();
        const int positions = AddArray(vertices, "VEC3", [](const Vertex& v) { return v.position; });
        return ObjectOf(
            {{"POSITION", WithRange(positions, ListOf(bounds.min), ListOf(bounds.max))},
             {"NORMAL", AddArray(vertices, "VEC3", [](const Vertex& v) { return v.normal; })},
             {"TEXCOORD_0", AddArray(vertices, "VEC2", [](const Vertex& v) { return GltfSpace::FlippedUv(v.uv); })},
             {"COLOR_0", AddArray(vertices, "VEC4", [](const Vertex& v) { return GltfSpace::ToFile(v.color); })}});
    }

    void AddWeights(Json& attributes, const std::vector<Vertex>& vertices, const std::vector<int>& joints) {
        // glTF wants the place in the skin's joint list, not the node index: with the joints 2, 4,
        // bone 4 becomes 1. The search succeeds because the list was gathered from all pieces of
        // this node.
        const auto slot = [&](int bone) {
            return static_cast<std::uint16_t>(std::ranges::find(joints, bone) - joints.begin());
        };
        const auto slots = [&](const Vertex& v) {
            // glTF takes four joints per vertex; the two not named here are zero.
            return std::array<std::uint16_t, 4>{slot(v.bones[0]), slot(v.bones[1])};
        };
        // The shares add up to one: a second share of 0.25 leaves 0.75 for the first bone.
        const auto weights = [](const Vertex& v) { return Vector4{1 - v.secondShare, v.secondShare}; };
        attributes.Set("JOINTS_0", AddArray(vertices, "VEC4", slots, Component::UnsignedShort));
        attributes.Set("WEIGHTS_0", AddArray(vertices, "VEC4", weights));
    }

    // Pieces of different nodes share one entry per name. The metallic factor is written because
    // glTF assumes 1 when it is absent.
    int MaterialOf(const std::string& name) {
        for (int i = 0; i < CountOf(materials); ++i) {
            if (materials[i].Find("name")->AsText() == name) return i;
        }
        return Add(materials, ObjectOf({{"name", name}, {"pbrMetallicRoughness", ObjectOf({{"metallicFactor", 0}})}}));
    }

    void AddClip(const Clip& clip) {
        // In the order of `Clip::Channel`, whose value is the index.
        constexpr const char* Paths[] = {"translation", "rotation", "scale"};
        // Samplers are numbered within their own animation, so these lists start afresh for each
        // clip.
        std::vector<Json> samplers, channels;
        for (const Clip::Track& track : clip.tracks) {
            // The first and last times serve as the range, so a track needs at least one key and
            // ascending times.
            const int times = WithRange(AddArray(track.times, "SCALAR", std::identity()),
                                        Json::Array({track.times.front()}), Json::Array({track.times.back()}));
            const int sampler = Add(samplers, ObjectOf({{"input", times}, {"output", AddValues(track)}}));
            const Json target = ObjectOf({{"node", track.node}, {"path", Paths[static_cast<int>(track.channel)]}});
            Add(channels, ObjectOf({{"sampler", sampler}, {"target", target}}));
        }
        Add(animations,
            ObjectOf({{"name", clip.name}, {"samplers", Json::Array(samplers)}, {"channels", Json::Array(channels)}}));
    }

    // Tracks hold four numbers per key whatever the channel; scale and position drop the last one.
    int AddValues(const Clip::Track& track) {
        if (track.channel == Clip::Channel::Scale) return AddArray(track.values, "VEC3", XYZ);
        if (track.channel == Clip::Channel::Position) {
            return AddArray(track.values, "VEC3", [](Vector4 v) { return GltfSpace::Mirrored(XYZ(v)); });
        }
        return AddArray(track.values, "VEC4", [](Vector4 v) {
            return GltfSpace::Mirrored(Quaternion{v.x, v.y, v.z, v.w});
        });
    }

    const Model& model;
    std::string buffer;
    std::vector<Json> nodes, meshes, materials, skins, animations, accessors, views;
};

}  // namespace

Surface& Node::SurfaceOf(std::string_view material) {
    // The reference returned points into `pieces`, so a later call that adds a piece can leave it
    // dangling.
    const auto found = std::ranges::find(pieces, material, &Piece::material);
    return found != pieces.end() ? found->surface : pieces.emplace_back(Piece{std::string(material)}).surface;
}

int Model::FindNode(std::string_view name) const {
    // Where several nodes share a name, the first one is found.
    const auto found = std::ranges::find(nodes, name, &Node::name);
    return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
}

Matrix4 Model::RestMatrix(int index) const {
    if (index < 0) return {};
    const Node& node = At(nodes, index);
    // Climbs the parents until -1. As a parent comes earlier in the list, the recursion ends. With
    // no rotation or scaling, a node at (0, 2, 0) under a root at (1, 0, 0) has its origin at (1,
    // 2, 0).
    return RestMatrix(node.parent) * Matrix4::Compose(node.position, node.rotation, node.scale);
}

std::string EncodeGlb(const Model& model) { return Encoder(model).Bytes(); }

void WriteGlb(const Model& model, const std::string& path) {
    // Encoding comes before opening, so an exception there leaves an existing file as it was.
    const std::string bytes = EncodeGlb(model);
    // A bare file name has no parent path; making it absolute first gives the current folder.
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    // Flushing brings out a late write error, such as a full disk, while it can still be reported.
    if (!(file << bytes).flush()) throw Error("cannot write " + path);
}

}  // namespace modelling
