#pragma once

#include "engine/scene/SceneObject.h"

/// Grows to its full size while it stands still, and vanishes when it is moved.
class ObstacleAppearWhenStationary : public engine::Component {
public:
    float scaleTime = 1, scaleCountdown = 0;
    float stationaryThreshold = 2;  ///< Held against a frame's movement times the frame's length.
    engine::Vector3 lastPosition, targetScale;
    bool stationaryLast = false;

    static void Describe(engine::TypeBuilder<ObstacleAppearWhenStationary>& type);

    void OnStart();
    void OnFrame();
};
