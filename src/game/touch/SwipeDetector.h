#pragma once

#include "engine/scene/SceneObject.h"

class PlayerController;

/// A swipe up the right half of the screen sets the player's `touchFlying`, and a swipe down clears it.
class SwipeDetector : public engine::Component {
public:
    bool detectSwipeAfterRelease = false;
    float SWIPE_THRESHOLD = 20;  ///< Pixels.

    static void Describe(engine::TypeBuilder<SwipeDetector>& type);

    void OnStart();
    void OnFrame();

private:
    void DetectSwipe();
    float VerticalMoveValue() const;
    float HorizontalMoveValue() const;

    engine::Vector2 fingerUpPos;    ///< Where the swipe began.
    engine::Vector2 fingerDownPos;  ///< Where it has got to.
    engine::Ref<PlayerController> pc;
};
