/*
 * Turns shader text into a linked program, or an exception that carries the driver's log. Link
 * creates the program, has Compile build and attach each stage, and only then links, reading
 * errors through LogOf. A context must be current before Link is called.
 */
#include "plain/PlainGl.h"

#include <fmt/core.h>

#include <string>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/types/Errors.h"

namespace bench::plain {
namespace {

std::string LogOf(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one character is kept, so that an empty log still gives a buffer to point at.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(GLenum kind, std::string_view text) {
    // GLSL wants the version line first, so callers pass text without it. The text is an argument,
    // not the format, so its braces are left alone.
    const std::string source = fmt::format("#version 310 es\nprecision highp float;\nprecision highp int;\n{}", text);
    const GLuint shader = glCreateShader(kind);
    const char* start = source.c_str();
    glShaderSource(shader, 1, &start, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    const std::string log = LogOf(shader, false);
    glDeleteShader(shader);
    throw engine::Error("a baseline's shader does not compile: " + log);
}

}  // namespace

void RequireContext() { engine::Window::RequireContext(); }

engine::GpuName Link(std::initializer_list<std::pair<GLenum, std::string_view>> stages) {
    engine::GpuName program(engine::GpuName::Kind::Program);
    std::vector<GLuint> shaders;
    for (const auto& [kind, text] : stages) glAttachShader(program.Id(), shaders.emplace_back(Compile(kind, text)));
    glLinkProgram(program.Id());
    // A shader that is still attached is only marked here and lives on until the program lets go.
    for (const GLuint shader : shaders) glDeleteShader(shader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.Id(), GL_LINK_STATUS, &linked);
    if (!linked) throw engine::Error("a baseline's program does not link: " + LogOf(program.Id(), true));
    return program;
}

}  // namespace bench::plain
