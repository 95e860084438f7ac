#pragma once

#include "engine/math/Vector.h"
#include "engine/render/gl/Gl.h"

namespace engine::gl {

/// Textures to draw into: colour, depth or both.
class RenderTarget {
public:
    /// Ten bits a channel, since eight show bands in the dark.
    RenderTarget() : RenderTarget(GL_RGB10_A2) {}
    /// A format of GL_NONE leaves that texture out.
    explicit RenderTarget(GLenum colorFormat, GLenum depthFormat = GL_NONE) : formats{colorFormat, depthFormat} {}

    /// Makes the textures anew unless they have this size.
    void Resize(Vector2Int newSize);
    Vector2Int Size() const { return size; }

    /// Draws into all of it from now on.
    void Bind() const;
    GLuint Framebuffer() const { return framebuffer.Id(); }
    const GpuName& ColorTexture() const { return color; }
    const GpuName& DepthTexture() const { return depth; }

private:
    GpuName Attach(GLenum attachment, GLenum format) const;

    struct {
        GLenum color, depth;
    } formats;
    Vector2Int size;
    GpuName framebuffer, color, depth;
};

}  // namespace engine::gl
