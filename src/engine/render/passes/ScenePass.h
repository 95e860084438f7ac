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
    /// Draws nothing visible with each material, since drivers finish a shader only when it is first used.
    void WarmUp();

    const gl::RenderTarget& Picture() const { return picture; }

private:
    void BindPicture() const;
    void Gather(const Camera& camera);

    gl::RenderTarget picture{GL_RGB10_A2, GL_DEPTH_COMPONENT24};
    Vector2Int viewport;
    ShadowMap shadows;
    std::vector<PlacedRenderer> renderers;
    DrawList list;
};

}  // namespace engine
