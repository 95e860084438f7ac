#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

/// Lays a ring, the renderer below it, on the ground straight under its parent, shown while the parent is clear of the
/// ground: where a box that the magnet holds, or the player in flight, will come down. Seen from the camera, what is
/// high up seems to stand over ground far beyond it, and its shadow falls aside.
class DropMark : public engine::Component {
public:
    float showAbove = 3;       ///< How high above the ground the parent must be for the ring to show.
    float reach = 60;          ///< How far below the parent the ground is looked for.
    engine::LayerMask ground;  ///< What counts as ground. Whatever the parent overlaps does not.

    static void Describe(engine::TypeBuilder<DropMark>& type);

    void OnStart();
    void OnLateFrame();

private:
    engine::Ref<engine::Renderer> ring;
};
