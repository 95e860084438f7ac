#pragma once

#include "engine/render/ShaderProperties.h"
#include "engine/render/gl/Gl.h"

namespace engine {
class Material;
}

namespace engine::gl {

/// A linked program that fills its own uniforms, samplers and storage blocks by name.
class Program {
public:
    struct Stage {
        GLenum kind;
        std::string text;  ///< Without the version line.
    };

    /// Throws `DataError` with the driver's message.
    explicit Program(std::initializer_list<Stage> stages);

    /// Makes it current, with each value from `values`, or else from `fallback`, or else zero or white.
    /// False if a storage block has no buffer, in which case it must not be run.
    bool Use(const ShaderProperties& values, const ShaderProperties& fallback) const;
    /// Notes that the buffers which `Use` took from `values` now hold what this program wrote.
    void MarkBuffersWritten(const ShaderProperties& values) const;

    // What the renderer sets for each draw, after `Use`.
    void SetReceivesShadows(bool receives) const;
    void SetBones(std::span<const Matrix4> skinMatrices) const;

private:
    struct Uniform {
        PropertyId id;
        GLint location;
        GLenum type;
        int count;
        int unit;  ///< Of a sampler.
    };

    struct StorageBlock {
        PropertyId id;
        GLuint binding;
    };

    void Compile(const Stage& stage) const;
    void FindUniforms();
    void FindStorageBlocks();
    static void Set(const Uniform& uniform, const ShaderProperties::Entry* entry);

    GpuName name{GpuName::Kind::Program};
    std::vector<Uniform> uniforms;
    std::vector<StorageBlock> blocks;
    GLint receivesShadows = -1, bones = -1;
};

/// Readies the material's program and render state for a draw. Null if it cannot be drawn with.
/// `variant` holds the bits of `Shader::Variant`; the material adds its features.
const Program* UseMaterial(const Material& material, unsigned variant = 0, bool mirrored = false);

}  // namespace engine::gl
