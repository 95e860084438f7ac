/*
 * Makes and deletes driver objects by kind and counts those that are alive. An id of zero means
 * that nothing is owned, so default and moved-from names are neither deleted nor counted.
 */
#include "engine/render/GpuName.h"

#include "engine/platform/Window.h"
#include "engine/render/gl/Gl.h"

namespace engine {
namespace {

int liveCount = 0;

}  // namespace

GpuName::GpuName(Kind objectKind) : kind(objectKind) {
    Window::RequireContext();
    switch (kind) {
        case Kind::Buffer: glGenBuffers(1, &id); break;
        case Kind::Texture: glGenTextures(1, &id); break;
        case Kind::VertexArray: glGenVertexArrays(1, &id); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &id); break;
        case Kind::Program: id = glCreateProgram(); break;
    }
    // A failed creation leaves zero, which the destructor skips too, so the count stays balanced.
    if (id != 0) ++liveCount;
}

GpuName::~GpuName() {
    if (id == 0) return;
    // Comes before the context check, so that names outliving the context still leave the count.
    --liveCount;
    if (!Window::HasContext()) return;  // It went with the context.
    switch (kind) {
        case Kind::Buffer: glDeleteBuffers(1, &id); break;
        case Kind::Texture: glDeleteTextures(1, &id); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &id); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &id); break;
        case Kind::Program: glDeleteProgram(id); break;
    }
}

int GpuName::LiveCount() { return liveCount; }

}  // namespace engine
