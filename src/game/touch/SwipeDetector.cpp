/*
 * Turns finger travel into the player's `touchFlying` flag. Each frame the touches update one pair
 * of positions, an anchor and the latest point, and `DetectSwipe` judges the distance between
 * them.
 */
#include "game/touch/SwipeDetector.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/player/PlayerController.h"

using namespace engine;

void SwipeDetector::Describe(TypeBuilder<SwipeDetector>& type) {
    type.Field("detectSwipeAfterRelease", &SwipeDetector::detectSwipeAfterRelease);
    type.Field("SWIPE_THRESHOLD", &SwipeDetector::SWIPE_THRESHOLD);
}

void SwipeDetector::OnStart() {
    if (const Ref<SceneObject> player = SceneObject::FindWithTag("Player"))
        pc = player->GetComponent<PlayerController>();
}

void SwipeDetector::OnFrame() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Began) {
            fingerUpPos = fingerDownPos = touch.position;
        } else if (touch.phase == TouchPhase::Ended || (touch.phase == TouchPhase::Moved && !detectSwipeAfterRelease)) {
            fingerDownPos = touch.position;
            DetectSwipe();
        }
    }
}

void SwipeDetector::DetectSwipe() {
    // With a threshold of 20, a move of 30 up and 35 across is dropped, while 30 up and 10 across
    // counts.
    if (VerticalMoveValue() <= Math::Max(SWIPE_THRESHOLD, HorizontalMoveValue())) return;

    const bool isUpward = fingerDownPos.y > fingerUpPos.y;
    // Testing the smaller x demands that both ends lie in the right half.
    const bool isOnTheRight = Math::Min(fingerDownPos.x, fingerUpPos.x) > Screen::Size().x / 2;
    if (isOnTheRight && pc && (pc->enableJump || !isUpward)) pc->touchFlying = isUpward;
    // The anchor moves up even after a swipe on the left, so a finger that turns back is measured
    // from here.
    fingerUpPos = fingerDownPos;
}

float SwipeDetector::VerticalMoveValue() const { return std::abs(fingerDownPos.y - fingerUpPos.y); }
float SwipeDetector::HorizontalMoveValue() const { return std::abs(fingerDownPos.x - fingerUpPos.x); }
