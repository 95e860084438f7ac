#pragma once

#include <functional>

#include "counts/DriverDraws.h"
#include "engine/render/Camera.h"

namespace bench::counts {

/// What the driver was given over what the frame needed, for draws and for triangles. Where nothing was needed, what
/// was given counts as over one.
struct Shares {
    double draws = 0, triangles = 0;

    static Shares Of(const DrawCount& given, const DrawCount& needed);
};

/// Draws frames and counts, for each, what the driver was given and what the frame needs. What it needs is found from
/// the objects that its cameras see, by the rules of the scene and not from the renderer's lists:
/// - for each camera, one draw of each part of each mesh in its view, with that part's triangles. A mesh is in view if
///   its renderer is running, or the game queued it, and is on the camera's culling mask, not only a shadow caster,
///   and its bounds meet the camera's frustum. A draw that the game queued for many instances needs one for each;
/// - the sky, for each camera that clears to it, and for the first camera, which gives the picture its effects,
///   bloom's levels (four down, then back up to the finest, or to the next in its fast mode) and the final pass: one
///   triangle over the picture each;
/// - in the shadow map, one draw of each solid part of each caster whose shadow may fall where the first camera sees
///   shadows: the caster's bounds, swept along the sun's light as far as shadows reach, meet the camera's frustum
///   within that distance.
///
/// The overlay is left out: the driver's draws are counted until the frame's `OnGui`, which comes before it.
class DrawsAgainstNeeds {
public:
    /// `drawFrame` draws one frame. Unless `counts`, it is drawn but not counted.
    void Draw(const std::function<void()>& drawFrame, bool counts);

    /// Of the frames counted since `Clear`, the highest share of the picture's needs that one was given.
    Shares MostInAFrame() const { return most; }
    /// Of all the frames counted since `Clear` together, the share of the shadow map's needs.
    Shares ShadowsOverAll() const { return Shares::Of(shadowsGiven, shadowsNeeded); }
    void Clear();

    /// For the hook that hears of each camera as it finishes, and of the frame's `OnGui`.
    void AddView(const engine::Camera& camera);
    void StopCounting();

private:
    void AddShadows(const engine::Camera& camera);

    engine::Ref<engine::Component> hook;
    bool isCounting = false, hasFirstCamera = false;
    DrawCount picture, shadows;  ///< Needed by the frame being drawn.
    Issued given;
    Shares most;
    DrawCount shadowsGiven, shadowsNeeded;
};

}  // namespace bench::counts
