/*
 * Builds a model from a recipe in three passes: the nodes, then the parts, then the clips. The
 * first pass only queues the parts it meets, because a part may name a bone that stands further
 * down the list. Nodes are appended with each parent ahead of its children, and parts and clips
 * refer to them by index.
 */
#include "ModelRecipe.h"

#include "engine/render/GltfSpace.h"

using namespace engine;
using modelling::Model;
using modelling::Node;

namespace recipe {
namespace {

/// Parts are read once the whole skeleton is known.
struct PendingParts {
    Data parts;
    // An index stays right while more nodes are appended.
    int node;
};

class NodeReader {
public:
    explicit NodeReader(Model& target) : model(target) {}

    std::vector<PendingParts> pending;

    void ReadAll(const Data& list, int parent, bool asTwin) {
        for (const Data& data : list.Elements()) {
            Read(data, parent, asTwin);
            // The twin is read from the same data with the side switched. Its name must end in
            // ".L" or ".R", or else it equals the first one's and `Read` refuses it as a
            // duplicate.
            if (data.Get("mirror", false)) Read(data, parent, !asTwin);
        }
    }

private:
    void Read(const Data& data, int parent, bool asTwin) {
        data.ExpectOnly({"name", "position", "at", "rotation", "scale", "mirror", "parts", "children"});
        Node node{.name = asTwin ? TwinName(data["name"].Text()) : data["name"].Text(), .parent = parent};
        if (model.FindNode(node.name) >= 0) data.Fail("there are two nodes called " + node.name);

        const auto sided = [asTwin](auto value) { return asTwin ? GltfSpace::Mirrored(value) : value; };
        node.position = sided(data.Get("position", Vector3::Zero));
        if (const auto at = data.Find("at")) {
            // "at" is a place in the space of the whole model and overrides "position". It is
            // mirrored there first, and only then brought into the space of the parent, which for
            // a twin's child is itself a twin.
            node.position = Inverse(model.RestMatrix(parent)).TransformPoint(sided(at->As<Vector3>()));
        }
        node.rotation = sided(data.Get("rotation", Quaternion()));
        node.scale = data.Get("scale", Vector3::One);
        // The node goes in before its children are read, as they need its index and its rest
        // matrix.
        model.nodes.push_back(std::move(node));

        const int index = CountOf(model.nodes) - 1;
        if (const auto parts = data.Find("parts")) {
            // This holds for nodes below a mirrored one too, since `asTwin` is handed down to
            // them.
            if (asTwin) parts->Fail("a mirrored node is only a bone; mirror its parts on a skinned node");
            pending.push_back({*parts, index});
        }
        if (const auto children = data.Find("children")) ReadAll(*children, index, asTwin);
    }

    Model& model;
};

}  // namespace

Model ReadModel(const Data& recipe, const std::string& name) {
    recipe.ExpectOnly({"palette", "parts", "nodes", "clips"});
    Model model;
    NodeReader reader(model);
    if (const auto parts = recipe.Find("parts")) {
        // This node goes in ahead of the listed ones, which makes 0 its index.
        model.nodes.push_back({.name = name});
        reader.pending.push_back({*parts, 0});
    }
    if (const auto nodes = recipe.Find("nodes")) reader.ReadAll(*nodes, -1, false);
    if (model.nodes.empty()) recipe.Fail("a model needs \"parts\" or \"nodes\"");

    for (const auto& [parts, node] : reader.pending) ReadParts(parts, recipe, model, node);
    if (const auto clips = recipe.Find("clips")) {
        for (const Data& clip : clips->Members()) model.clips.push_back(ReadClip(clip, model));
    }
    return model;
}

int NodeNamed(const std::string& name, const Model& model, const Data& where) {
    const int node = model.FindNode(name);
    if (node < 0) where.Fail("there is no node called " + name);
    return node;
}

std::string TwinName(std::string name) {
    if (name.ends_with(".L")) name.back() = 'R';
    else if (name.ends_with(".R")) name.back() = 'L';
    return name;
}

}  // namespace recipe
