#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

/// Lays the renderers below it on the ground straight under its parent, shown while the parent is clear of the ground:
/// where a box that the magnet holds, or the player in flight, will come down. Seen from the camera, what is high up
/// seems to stand over ground far beyond it, and its shadow falls aside.
///
/// With a `land`, it tells a top from the land below: the renderers under a child "Top" show while what it lies on
/// stands higher than the land there, as a stone or a block does, those under a child "Ground" while it lies on the
/// land itself, and the others either way.
class DropMark : public engine::Component {
public:
    float showAbove = 3;       ///< How high above the ground the parent must be for the mark to show.
    float reach = 60;          ///< How far below the parent the ground is looked for.
    engine::LayerMask ground;  ///< What counts as ground. Whatever the parent overlaps does not.
    engine::LayerMask land;    ///< The land itself, under whatever stands on it. Without one there is no top.
    float topAbove = 1.5f;     ///< How far above the land what it lies on must be to count as a top.

    static void Describe(engine::TypeBuilder<DropMark>& type);

    void OnStart();
    void OnLateFrame();

    bool Shown() const { return shown; }
    /// Whether it lies on a top, above the land round it, while it shows.
    bool OnTop() const { return shown && onTop; }

protected:
    struct Spot {
        engine::Vector3 point, normal;
    };

    /// The ground under `from`, within `reach`.
    virtual std::optional<Spot> GroundUnder(engine::Vector3 from) const;
    /// Whether the mark shows for a parent that far above the ground.
    virtual bool Wanted(float clearance) const { return clearance > showAbove; }

private:
    bool IsTop(engine::Vector3 point) const;
    void Show(bool show, bool top);

    std::vector<engine::Ref<engine::Renderer>> marks, topMarks, groundMarks;
    bool shown = false, onTop = false;
};
