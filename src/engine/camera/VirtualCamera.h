#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {

/// Places the main camera anew in each `OnLateFrame`, so that later components may adjust it without feeding back.
/// Put it after what it follows. Of several that are running, the last in the scene has the camera.
class VirtualCamera : public Component {
public:
    /// A wobble on top of the pose.
    struct Noise {
        float amplitudeGain = 0;
        float frequency = 9;  ///< Roughly, swings a second.
        // The reach at a gain of 1.
        Vector3 position{2, 2, 0};
        Vector3 degrees{3, 3, 2};

        static void Describe(TypeBuilder<Noise>& type);
    };

    Ref<Transform> follow;             ///< Without it the camera stands where this object does.
    Ref<Transform> lookAt;             ///< Without it the camera is turned as this object is.
    Vector3 followOffset, lookOffset;  ///< From the targets, in world axes.
    /// Seconds by which it trails both targets. With one target for both, the heading therefore never changes.
    float damping = 0;
    Noise noise;

    static void Describe(TypeBuilder<VirtualCamera>& type);

    void OnEnable() { followed = watched = {}; }
    void OnLateFrame();

private:
    /// A point that trails a target. It begins on it.
    struct Trail {
        std::optional<Vector3> position;
        Vector3 velocity;

        Vector3 Chase(Vector3 target, float seconds);
    };

    Vector3 Wobble(float channel) const;

    Trail followed, watched;
};

}  // namespace engine
