#pragma once

#include "engine/render/passes/ShadowMap.h"

namespace engine {

/// Draws what cameras see into one picture, whose channels hold half of each colour so that it can glow.
class ScenePass {
public:
    /// Starts a picture that takes up `usedSize` of a buffer of `fullSize`.
    void Begin(Vector2Int fullSize, Vector2Int usedSize);
    /// The first camera clears the picture and gets shadows. Leaves the picture and the camera's view bound.
    void Draw(const Camera& camera, bool isFirst);
    /// Draws nothing visible with each material, since drivers finish a shader only when it is first used. Only what
    /// `cameras` see now, and the sky, unless `all`: the rest may wait until after the first frame, as long as it is
    /// warmed before the next one draws.
    void WarmUp(std::span<const Ref<Camera>> cameras, bool all);

    const gl::RenderTarget& Picture() const { return picture; }

private:
    void BindPicture() const;
    void Gather(const Camera& camera);
    /// Its skinned and shadow variants, and if `plain` its plain one.
    void WarmUp(const Renderer& renderer, bool plain);

    gl::RenderTarget picture{GL_RGB10_A2, GL_DEPTH_COMPONENT24};
    Vector2Int viewport;
    ShadowMap shadows;
    std::vector<PlacedRenderer> renderers;
    DrawList list;
};

}  // namespace engine
