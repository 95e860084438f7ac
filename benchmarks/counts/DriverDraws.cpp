// The driver's draw calls, defined in this program in front of the driver's own: the engine's calls reach these, which
// count and pass them on to the driver's, found behind this program with dlsym.

#include "counts/DriverDraws.h"

#include <GLES3/gl31.h>
#include <dlfcn.h>

#include <array>
#include <cstring>
#include <type_traits>

namespace bench::counts {
namespace {

bool isCounting = false;
Issued issued;

template <class Function> Function* DriverOwn(const char* name) {
    static_assert(std::is_function_v<Function>);
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

/// A draw into a framebuffer with no colour writes the depth of a shadow.
bool DrawsShadows() {
    GLint framebuffer = 0, colour = GL_NONE;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    if (framebuffer == 0) return false;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &colour);
    return colour == GL_NONE;
}

void Count(GLenum mode, GLsizei vertices, GLsizei instances) {
    if (!isCounting || instances <= 0) return;
    DrawCount& into = DrawsShadows() ? issued.shadows : issued.picture;
    into.draws += instances;
    if (mode == GL_TRIANGLES) into.triangles += static_cast<std::int64_t>(vertices / 3) * instances;
}

/// The vertex count and the instance count of an indirect draw, from the first of the numbers in the buffer bound for
/// them.
std::array<GLuint, 2> IndirectCounts(const void* offset) {
    std::array<GLuint, 2> counts{};
    const auto at = reinterpret_cast<GLintptr>(offset);
    if (const void* mapped = glMapBufferRange(GL_DRAW_INDIRECT_BUFFER, at, sizeof counts, GL_MAP_READ_BIT)) {
        std::memcpy(counts.data(), mapped, sizeof counts);
        glUnmapBuffer(GL_DRAW_INDIRECT_BUFFER);
    }
    return counts;
}

void CountIndirect(GLenum mode, const void* offset) {
    if (!isCounting) return;
    const auto [vertices, instances] = IndirectCounts(offset);
    Count(mode, static_cast<GLsizei>(vertices), static_cast<GLsizei>(instances));
}

}  // namespace

void DriverDraws::Start() {
    issued = {};
    isCounting = true;
}

Issued DriverDraws::Stop() {
    isCounting = false;
    return issued;
}

}  // namespace bench::counts

using namespace bench::counts;

extern "C" {

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static const auto driver = DriverOwn<void(GLenum, GLint, GLsizei)>("glDrawArrays");
    driver(mode, first, count);
    Count(mode, count, 1);
}

void glDrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
    static const auto driver = DriverOwn<void(GLenum, GLint, GLsizei, GLsizei)>("glDrawArraysInstanced");
    driver(mode, first, count, instances);
    Count(mode, count, instances);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static const auto driver = DriverOwn<void(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    driver(mode, count, type, indices);
    Count(mode, count, 1);
}

void glDrawRangeElements(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type, const void* indices) {
    static const auto driver =
        DriverOwn<void(GLenum, GLuint, GLuint, GLsizei, GLenum, const void*)>("glDrawRangeElements");
    driver(mode, start, end, count, type, indices);
    Count(mode, count, 1);
}

void glDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instances) {
    static const auto driver =
        DriverOwn<void(GLenum, GLsizei, GLenum, const void*, GLsizei)>("glDrawElementsInstanced");
    driver(mode, count, type, indices, instances);
    Count(mode, count, instances);
}

void glDrawArraysIndirect(GLenum mode, const void* indirect) {
    static const auto driver = DriverOwn<void(GLenum, const void*)>("glDrawArraysIndirect");
    driver(mode, indirect);
    CountIndirect(mode, indirect);
}

void glDrawElementsIndirect(GLenum mode, GLenum type, const void* indirect) {
    static const auto driver = DriverOwn<void(GLenum, GLenum, const void*)>("glDrawElementsIndirect");
    driver(mode, type, indirect);
    CountIndirect(mode, indirect);
}

}  // extern "C"
