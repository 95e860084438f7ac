#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

namespace gl {
class Program;
}

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha };
enum class CullMode { Off, Front, Back };

/// How a surface meets what is already drawn.
struct RenderState {
    static constexpr int OpaqueQueue = 2000, TransparentQueue = 3000;

    BlendFactor srcBlend = BlendFactor::One, dstBlend = BlendFactor::Zero;
    CullMode cull = CullMode::Back;
    bool depthWrite = true, depthTest = true;
    /// Lower queues are drawn first. From `TransparentQueue` on: after the sky, back to front, casting no shadow.
    int queue = OpaqueQueue;

    bool operator==(const RenderState&) const = default;
};

/// A .glsl file with a vertex and a fragment stage; docs/rendering.md has the format.
class Shader : public Asset {
public:
    /// Bits that each define a macro. Those above these stand for the shader's own `#pragma feature` lines.
    enum Variant : unsigned { Plain = 0, Skinned = 1, ShadowPass = 2, FirstFeature = 4 };

    Shader();
    ~Shader() override;

    static void Describe(TypeBuilder<Shader>& type);
    /// By its path, or by a name that data/shaders/names.json gives it. Throws `DataError`.
    static Shader& Find(std::string_view name);
    /// What every shader sees where its material sets no value.
    static ShaderProperties& Globals();

    /// Reads the text of a file. Throws `DataError`.
    void SetSource(std::string_view text);

    const ShaderProperties& Defaults() const { return defaults; }
    const RenderState& DefaultState() const { return state; }
    /// The bits of the features that these values switch on.
    unsigned FeaturesOf(const ShaderProperties& values) const;

    /// For the renderer: compiles it if need be. Null, after one logged error, if it does not compile.
    gl::Program* GetProgram(unsigned variant) const;

private:
    struct Feature {
        std::string macro;
        PropertyId property;
    };

    void ReadPragma(std::span<const std::string_view> words);
    std::string PreambleOf(unsigned variant) const;

    std::string source;
    ShaderProperties defaults;
    RenderState state;
    std::vector<Feature> features;
    mutable std::vector<std::pair<unsigned, std::unique_ptr<gl::Program>>> programs;
};

}  // namespace engine
