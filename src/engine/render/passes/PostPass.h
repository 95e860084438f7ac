#pragma once

#include "engine/render/PostProcess.h"
#include "engine/render/gl/RenderTarget.h"

namespace engine {

/// Turns the scene's picture into the finished one: bloom at low resolution, then every effect in a single pass.
class PostPass {
public:
    /// `usedSize` is the part of `picture` that was drawn. The result fills `framebuffer`, which is left bound.
    void Run(const Camera& camera, const gl::RenderTarget& picture, Vector2Int usedSize, GLuint framebuffer);

private:
    void DrawBloom(const Bloom& bloom, const gl::RenderTarget& picture, Vector4 area);

    /// From a quarter of the picture's size, each half the one before.
    std::array<gl::RenderTarget, 4> bloomLevels;
};

}  // namespace engine
