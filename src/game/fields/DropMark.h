#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

/// Lays the renderers below it on the ground straight under its parent, shown while the parent is clear of the ground:
/// where a box that the magnet holds, or the player in flight, will come down. Seen from the camera, what is high up
/// seems to stand over ground far beyond it, and its shadow falls aside.
class DropMark : public engine::Component {
public:
    float showAbove = 3;       ///< How high above the ground the parent must be for the mark to show.
    float reach = 60;          ///< How far below the parent the ground is looked for.
    engine::LayerMask ground;  ///< What counts as ground. Whatever the parent overlaps does not.

    static void Describe(engine::TypeBuilder<DropMark>& type);

    void OnStart();
    void OnLateFrame();

protected:
    struct Spot {
        engine::Vector3 point, normal;
    };

    /// The ground under `from`, within `reach`.
    virtual std::optional<Spot> GroundUnder(engine::Vector3 from) const;
    /// Whether the mark shows for a parent that far above the ground.
    virtual bool Wanted(float clearance) const { return clearance > showAbove; }

private:
    void Show(bool show);

    std::vector<engine::Ref<engine::Renderer>> marks;
    bool shown = false;
};
