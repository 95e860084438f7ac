#pragma once

// Plain OpenGL ES for the baselines, which go round the engine's renderer. They draw in the engine's context,
// since a process has one, and leave every binding as they found it or at its default.

#include <GLES3/gl31.h>

#include <initializer_list>
#include <string_view>
#include <utility>

namespace bench::plain {

/// Opens the window's context if the engine has not yet.
void RequireContext();

/// Compiles and links the stages, each given without its version line. Throws `engine::Error` with the driver's log.
GLuint Link(std::initializer_list<std::pair<GLenum, std::string_view>> stages);

/// Owns one buffer, texture, framebuffer, vertex array or program.
class Name {
public:
    enum class Kind { Buffer, Texture, Framebuffer, VertexArray, Program };

    Name() = default;
    explicit Name(Kind kind);
    /// Takes over a program that `Link` made.
    static Name OfProgram(GLuint program);
    Name(Name&& other) noexcept : kind(other.kind), id(std::exchange(other.id, 0)) {}
    Name& operator=(Name&& other) noexcept { return std::swap(kind, other.kind), std::swap(id, other.id), *this; }
    ~Name();

    GLuint Id() const { return id; }

private:
    Kind kind = Kind::Buffer;
    GLuint id = 0;
};

}  // namespace bench::plain
