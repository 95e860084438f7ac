#pragma once

#include <string>

#include "modelling/Surface.h"

namespace modelling {

struct Node {
    struct Piece {
        std::string material;  ///< The game draws it with data/materials/<material>.json.
        Surface surface;       ///< Shaded, and not empty.
    };

    std::string name;
    int parent = -1;  ///< An earlier node, or -1.
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale = engine::Vector3::One;
    std::vector<Piece> pieces;  ///< Together they are one mesh, named after the node.
    bool skinned = false;       ///< Its vertices follow their bones.

    /// The surface drawn with this material; a new piece if there is none yet.
    Surface& SurfaceOf(std::string_view material);
};

struct Clip {
    enum class Channel { Position, Rotation, Scale };

    struct Track {
        int node = 0;
        Channel channel = Channel::Position;
        std::vector<float> times;
        std::vector<engine::Vector4> values;  ///< Local to the node's parent; a rotation is a quaternion.
    };

    std::string name;
    std::vector<Track> tracks;
};

/// A model in the game's axes and colours.
struct Model {
    std::vector<Node> nodes;
    std::vector<Clip> clips;

    /// -1 if there is none.
    int FindNode(std::string_view name) const;
    /// From a node's own space to the model's; the identity for -1.
    engine::Matrix4 RestMatrix(int node) const;
};

/// The bytes of a binary glTF 2.0 file.
std::string EncodeGlb(const Model& model);
/// Makes the folder if need be. Throws `engine::Error`.
void WriteGlb(const Model& model, const std::string& path);

}  // namespace modelling
