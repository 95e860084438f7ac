#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Vector.h"

namespace engine {

/// Values over time, for objects found by name below an animator. A clip comes from a model, or from JSON:
///
///     { "ease": true, "tracks": { "Door#position": [[0, 0], [2, [0, 9, 0]]], "Lamp#Light.intensity": [[0, 0], [1, 2]]
///     } }
class AnimationClip : public Asset {
public:
    enum class Channel { Position, Rotation, Scale, Member };

    struct Track {
        std::string node;  ///< Empty for the animator's own object.
        Channel channel = Channel::Position;
        std::string member;  ///< "Light.intensity", or "active" for the object itself.
        std::vector<float> times;
        std::vector<Vector4> values;  ///< One for each time; a rotation is a quaternion.
        bool stepped = false;

        /// Holds its end values outside its keys. A rotation is not quite of unit length.
        Vector4 Sample(float time) const;
    };

    float length = 0;
    std::vector<Track> tracks;

    static void Describe(TypeBuilder<AnimationClip>& type);
};

constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

}  // namespace engine
