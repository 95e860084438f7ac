/*
 * Compiles and links shader stages, then asks the driver which uniforms, samplers and storage
 * blocks the result has, so that values can be matched to them by name. The constructor builds
 * these lists once, and Use walks them before a draw or a dispatch. UseMaterial joins this to a
 * material: it picks the program variant, fills it from the material and then the globals, and
 * sets the render state. The setters for shadows and bones write to the current program, so they
 * must follow Use.
 */
#include "engine/render/gl/Program.h"

#include <fmt/core.h>

#include "engine/render/Compute.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/MeshBuffers.h"

namespace engine::gl {
namespace {

constexpr const char* Header = "#version 310 es\nprecision highp float;\nprecision highp int;\n";
constexpr int MaxMessageLength = 2048;

std::string MessageOf(GLuint object, decltype(glGetShaderInfoLog) read) {
    char message[MaxMessageLength] = {};
    read(object, sizeof message, nullptr, message);
    const std::string_view text(message);
    // Cuts the newlines at the end. With nothing else in the text, the search gives npos, and npos
    // + 1 is 0, so the result is empty.
    return std::string(text.substr(0, text.find_last_not_of('\n') + 1));
}

int CountResources(GLuint program, GLenum interface) {
    GLint count = 0;
    glGetProgramInterfaceiv(program, interface, GL_ACTIVE_RESOURCES, &count);
    return count;
}

GLint Query(GLuint program, GLenum interface, int index, GLenum property) {
    GLint value = 0;
    glGetProgramResourceiv(program, interface, index, 1, &property, 1, nullptr, &value);
    return value;
}

/// Without the "[0]" of an array.
std::string NameOf(GLuint program, GLenum interface, int index) {
    char name[128] = {};
    glGetProgramResourceName(program, interface, index, sizeof name, nullptr, name);
    const std::string_view text(name);
    return std::string(text.substr(0, text.find('[')));
}

// The whole entry comes from one side: an entry in `values` hides the fallback's even if its
// resource turns out to be of no use.
const ShaderProperties::Entry* FindIn(const ShaderProperties& values, const ShaderProperties& fallback, PropertyId id) {
    const ShaderProperties::Entry* entry = values.Find(id);
    return entry ? entry : fallback.Find(id);
}

void SetArray(GLint location, int count, std::span<const Vector4> values) {
    const int given = std::min(count, CountOf(values));
    if (given > 0) glUniform4fv(location, given, &values[0].x);
    // Uniforms keep their values between draws, so the elements not given are zeroed. With a count
    // of 4 and two values, elements 2 and 3 become zero rather than what an earlier material left
    // there.
    for (int i = given; i < count; ++i) glUniform4f(location + i, 0, 0, 0, 0);
}

}  // namespace

Program::Program(std::initializer_list<Stage> stages) {
    for (const Stage& stage : stages) Compile(stage);
    glLinkProgram(name.Id());
    GLint linked = GL_FALSE;
    glGetProgramiv(name.Id(), GL_LINK_STATUS, &linked);
    if (!linked) throw DataError(MessageOf(name.Id(), glGetProgramInfoLog));
    // Locations and bindings exist only after a successful link, so the look-ups come last.
    FindUniforms();
    FindStorageBlocks();
}

void Program::Compile(const Stage& stage) const {
    const GLuint shader = glCreateShader(stage.kind);
    const char* texts[] = {Header, stage.text.c_str()};
    glShaderSource(shader, 2, texts, nullptr);
    glCompileShader(shader);
    glAttachShader(name.Id(), shader);
    glDeleteShader(shader);  // The program keeps it alive.

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) throw DataError(MessageOf(shader, glGetShaderInfoLog));
}

void Program::FindUniforms() {
    const GLuint program = name.Id();
    receivesShadows = glGetUniformLocation(program, "ReceivesShadows");
    bones = glGetUniformLocation(program, "Bones");
    int nextUnit = 0;
    for (int i = 0; i < CountResources(program, GL_UNIFORM); ++i) {
        Uniform uniform{NameOf(program, GL_UNIFORM, i), Query(program, GL_UNIFORM, i, GL_LOCATION),
                        static_cast<GLenum>(Query(program, GL_UNIFORM, i, GL_TYPE)),
                        Query(program, GL_UNIFORM, i, GL_ARRAY_SIZE), 0};
        // Members of uniform blocks and built-in inputs have no location. The other two are set
        // for each draw, and listing them here would let Use overwrite them with zero.
        if (uniform.location < 0 || uniform.location == receivesShadows || uniform.location == bones) continue;
        if (uniform.type == GL_SAMPLER_2D || uniform.type == GL_SAMPLER_2D_SHADOW) {
            // The unit read here is the one that the shader's `layout(binding)` gave, or 0 without
            // one. From SourceUnit up it is left alone. The others are numbered in order: units 0,
            // 0 and 7 become 0, 1 and still 7. The number is stored in the program, so once is
            // enough.
            glGetUniformiv(program, uniform.location, &uniform.unit);
            if (uniform.unit >= SourceUnit) continue;
            uniform.unit = nextUnit++;
            glProgramUniform1i(program, uniform.location, uniform.unit);
        }
        uniforms.push_back(uniform);
    }
}

void Program::FindStorageBlocks() {
    for (int i = 0; i < CountResources(name.Id(), GL_SHADER_STORAGE_BLOCK); ++i) {
        const GLint binding = Query(name.Id(), GL_SHADER_STORAGE_BLOCK, i, GL_BUFFER_BINDING);
        blocks.push_back({NameOf(name.Id(), GL_SHADER_STORAGE_BLOCK, i), static_cast<GLuint>(binding)});
    }
}

// A null entry stands for a value that was never set, and still writes zero or binds white, so
// that nothing of the previous draw shows through.
void Program::Set(const Uniform& uniform, const ShaderProperties::Entry* entry) {
    const Vector4 value = entry ? entry->value : Vector4{};
    switch (uniform.type) {
        case GL_FLOAT: return glUniform1f(uniform.location, value.x);
        case GL_FLOAT_VEC2: return glUniform2f(uniform.location, value.x, value.y);
        case GL_FLOAT_VEC3: return glUniform3f(uniform.location, value.x, value.y, value.z);
        case GL_FLOAT_VEC4:
            if (entry && !entry->array.empty()) return SetArray(uniform.location, uniform.count, entry->array);
            // A single value for an array fills its first element, and SetArray zeroes the rest.
            return SetArray(uniform.location, uniform.count, {&value, 1});
        case GL_BOOL:
        case GL_INT: return glUniform1i(uniform.location, Math::RoundToInt(value.x));
        // Numbers are stored as floats, so they are rounded, 2.6 to 3, and a negative one becomes
        // 0 because an unsigned uniform cannot hold it.
        case GL_UNSIGNED_INT: return glUniform1ui(uniform.location, std::max(Math::RoundToInt(value.x), 0));
        case GL_SAMPLER_2D: {
            const Ref<Texture> texture = entry ? entry->resource.As<Texture>() : nullptr;
            return (texture ? *texture : Texture::White()).Bind(uniform.unit);
        }
    }
}

bool Program::Use(const ShaderProperties& values, const ShaderProperties& fallback) const {
    // This must come first, since the glUniform calls in Set act on the current program.
    glUseProgram(name.Id());
    for (const Uniform& uniform : uniforms) Set(uniform, FindIn(values, fallback, uniform.id));
    for (const StorageBlock& block : blocks) {
        const ShaderProperties::Entry* entry = FindIn(values, fallback, block.id);
        const Ref<ComputeBuffer> buffer = entry ? entry->resource.As<ComputeBuffer>() : nullptr;
        // Returning here leaves the program current and its uniforms set, but some blocks unbound,
        // so the caller has to heed the result.
        if (!buffer) return false;
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, block.binding, buffer->Upload());
    }
    return true;
}

// Looks in `values` alone, so a buffer that Use took from the fallback is not marked. Blocks that
// the shader just reads count as written too, because StorageBlock does not record the difference.
void Program::MarkBuffersWritten(const ShaderProperties& values) const {
    for (const StorageBlock& block : blocks) {
        if (const auto buffer = values.GetBuffer(block.id)) buffer->MarkWrittenByKernel();
    }
}

// If the shader lacks this uniform the location is -1, which GL ignores.
void Program::SetReceivesShadows(bool receives) const { glUniform1f(receivesShadows, receives ? 1.0f : 0.0f); }

void Program::SetBones(std::span<const Matrix4> skinMatrices) const {
    std::array<PlacementRows, SkinnedMeshRenderer::MaxBones> rows;
    const int count = std::min(CountOf(skinMatrices), CountOf(rows));
    for (int i = 0; i < count; ++i) rows[i] = PlacementRows::Of(skinMatrices[i]);
    // Each matrix is three vectors, so 20 bones send 60. Matrices beyond MaxBones are dropped, as
    // `rows` has no room for them.
    glUniform4fv(bones, count * 3, &rows[0].rows[0].x);
}

const Program* UseMaterial(const Material& material, unsigned variant, bool mirrored) {
    const Shader* shader = material.GetShader().Get();
    // The features come from the material and the variant from the pass, and their bits together
    // select the program.
    const Program* program = shader ? shader->GetProgram(variant | shader->FeaturesOf(material)) : nullptr;
    if (!program || !program->Use(material, Shader::Globals())) return nullptr;
    // Reached only when the program can be drawn with, so a failed material leaves the render
    // state as it was.
    SetRenderState(material.State(), mirrored);
    return program;
}

}  // namespace engine::gl
