/*
 * Turns engine settings into driver calls that change the context's state, which holds until
 * something sets it again. Order matters to callers: SetSampling works on the texture bound last
 * to the active unit, and SetAttribute on the vertex array that is bound.
 */
#include "engine/render/gl/Gl.h"

#include "engine/render/Shader.h"

namespace engine::gl {
namespace {

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

GLenum ToGl(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        default: return GL_ONE;
    }
}

}  // namespace

void SetRenderState(const RenderState& state, bool mirrored) {
    // One and Zero together mean plain overwriting, so blending can stay off.
    Switch(GL_BLEND, state.srcBlend != BlendFactor::One || state.dstBlend != BlendFactor::Zero);
    glBlendFunc(ToGl(state.srcBlend), ToGl(state.dstBlend));
    Switch(GL_CULL_FACE, state.cull != CullMode::Off);
    glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // Mirroring reverses the winding, so the front face is swapped to keep culling the same side.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    // GL writes no depth while the test is off, so writing alone needs the test on with GL_ALWAYS.
    Switch(GL_DEPTH_TEST, state.depthTest || state.depthWrite);
    glDepthFunc(state.depthTest ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(state.depthWrite);
}

void BindTexture(int unit, const GpuName& texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture.Id());
}

void SetSampling(bool smooth, bool repeat) {
    for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
        glTexParameteri(GL_TEXTURE_2D, filter, smooth ? GL_LINEAR : GL_NEAREST);
    }
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, axis, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
}

void SetAttribute(GLuint attribute, GLuint binding, int components, GLenum type, std::size_t offset) {
    // Colour bytes are scaled, 255 to 1.0, while other bytes keep their value, so bone index 3
    // arrives as 3.0.
    const bool isColorBytes = attribute == VertexColor && type == GL_UNSIGNED_BYTE;
    glEnableVertexAttribArray(attribute);
    glVertexAttribFormat(attribute, components, type, isColorBytes, static_cast<GLuint>(offset));
    glVertexAttribBinding(attribute, binding);
}

void DrawFullscreen() {
    // An empty vertex array keeps a mesh's attributes out of the draw; the shader must place the
    // three vertices by their index.
    static const GpuName noAttributes(GpuName::Kind::VertexArray);
    glBindVertexArray(noAttributes.Id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++statistics.drawCalls;
}

}  // namespace engine::gl
