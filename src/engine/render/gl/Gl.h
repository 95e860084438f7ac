#pragma once

#include <GLES3/gl31.h>

#include <span>

#include "engine/render/GpuName.h"
#include "engine/render/Rendering.h"

namespace engine {
struct RenderState;
}

/// What wraps the graphics driver. Only src/engine/render includes this folder.
namespace engine::gl {

/// The vertex inputs of data/shaders/common.glsl. An instance's placement takes three in a row.
enum Attribute : GLuint { Position, Normal, VertexColor, Uv, BoneIndices, BoneWeight, Placement };

/// The texture units that shaders name with `layout(binding)`. Materials use those below them.
enum Unit : int { SourceUnit = 5, BloomUnit = 6, ShadowUnit = 7 };

/// Counts of the frame being drawn.
inline Rendering::Statistics statistics;

/// `mirrored` is for a placement that turns triangles inside out.
void SetRenderState(const RenderState& state, bool mirrored = false);
void BindTexture(int unit, const GpuName& texture);
void SetSampling(bool smooth, bool repeat);
void SetAttribute(GLuint attribute, GLuint binding, int components, GLenum type, std::size_t offset = 0);

/// Draws one triangle that covers the viewport, for shaders that include fullscreen.glsl.
void DrawFullscreen();

/// A buffer that is refilled for each use.
class StreamBuffer {
public:
    template <class Records> void Fill(GLenum target, const Records& records) const {
        const auto bytes = std::as_bytes(std::span(records));
        glBindBuffer(target, name.Id());
        glBufferData(target, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STREAM_DRAW);
    }
    GLuint Id() const { return name.Id(); }

private:
    GpuName name{GpuName::Kind::Buffer};
};

}  // namespace engine::gl
