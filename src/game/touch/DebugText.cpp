/*
 * Polls the label each frame and, once it holds text, schedules a single clear; `willBeDeleted`
 * blocks further ones until that has run.
 */
#include "game/touch/DebugText.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

void DebugText::Describe(TypeBuilder<DebugText>& type) {
    type.Requires<TextLabel>();
    type.Method("deleteText", &DebugText::deleteText);
}

void DebugText::OnStart() { label = GetComponent<TextLabel>(); }

void DebugText::OnFrame() {
    // Text that replaces the first within the second is cleared on the first one's timer.
    if (label->text.empty() || willBeDeleted) return;
    CallLater(1, [this] { deleteText(); });
    willBeDeleted = true;
}

void DebugText::deleteText() {
    label->text.clear();
    willBeDeleted = false;
}
