#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Vector.h"

namespace engine {

/// Poses over time, for objects found by name below an animator.
class AnimationClip : public Asset {
public:
    enum class Channel { Position, Rotation, Scale };

    struct Track {
        std::string node;
        Channel channel = Channel::Position;
        std::vector<float> times;
        std::vector<Vector4> values;  ///< One for each time; a rotation is a quaternion.
    };

    float length = 0;
    std::vector<Track> tracks;
};

}  // namespace engine
