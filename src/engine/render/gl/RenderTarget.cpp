/*
 * Owns a framebuffer with its textures and rebuilds them all when the size changes.
 */
#include "engine/render/gl/RenderTarget.h"

namespace engine::gl {

void RenderTarget::Resize(Vector2Int newSize) {
    // A window may shrink to nothing, but texture storage needs at least one pixel a side.
    newSize = {std::max(newSize.x, 1), std::max(newSize.y, 1)};
    if (newSize == size) return;
    size = newSize;
    framebuffer = GpuName(GpuName::Kind::Framebuffer);
    // Attach works on the bound framebuffer, so this comes first; the target also stays bound
    // afterwards.
    Bind();
    color = Attach(GL_COLOR_ATTACHMENT0, formats.color);
    depth = Attach(GL_DEPTH_ATTACHMENT, formats.depth);
}

GpuName RenderTarget::Attach(GLenum attachment, GLenum format) const {
    if (format == GL_NONE) return {};
    GpuName texture(GpuName::Kind::Texture);
    BindTexture(0, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, size.x, size.y);
    SetSampling(true, false);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture.Id(), 0);
    // Otherwise unit 0 would still hold a texture that is about to be drawn into.
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Id());
    glViewport(0, 0, size.x, size.y);
}

}  // namespace engine::gl
