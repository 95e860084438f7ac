#pragma once

#include "engine/render/gl/RenderTarget.h"
#include "engine/render/passes/DrawList.h"
#include "engine/render/passes/ViewUniforms.h"

namespace engine {

/// A running renderer and its bounds in this frame.
struct PlacedRenderer {
    Renderer* renderer;
    Bounds bounds;
};

/// The sun's shadows, in a square around what the camera looks at.
///
/// Static things are drawn into a cache, again only when one of them changes or the view has strayed from the
/// square's centre. Each frame restores from it just the part that moving things covered, and draws those.
class ShadowMap {
public:
    /// Until the first `Update`, shaders find a map of one texel.
    ShadowMap();

    /// Brings the map up to date, and tells `view` where it lies.
    void Update(const Camera& camera, std::span<const PlacedRenderer> renderers, float distance, ViewUniforms& view);

private:
    /// Where the map lies in the world.
    struct Placement {
        Vector3 sunDirection, center;
        float distance = 0;
        Matrix4 worldToClip;
    };

    void Allocate(int size);
    bool Follow(const ViewUniforms& view, float distance);
    std::uint64_t SortCasters(const Camera& camera, std::span<const PlacedRenderer> renderers);
    void DrawStaticCasters(const Camera& camera);
    void RestoreFromCache();
    void DrawMovingCasters(const Camera& camera);
    bool NoteIfShadowShows(const Bounds& caster, const Frustum& seen);
    void DrawInto(const gl::RenderTarget& target);

    gl::RenderTarget cache{GL_NONE, GL_DEPTH_COMPONENT16}, map{GL_NONE, GL_DEPTH_COMPONENT16};
    Placement placement;
    std::uint64_t cachedSignature = 0;
    Bounds differsFromCache = Bounds::Empty();  ///< In clip space.
    std::vector<PlacedRenderer> staticCasters, movingCasters;
    DrawList list;
};

}  // namespace engine
