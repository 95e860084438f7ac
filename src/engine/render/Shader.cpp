/*
 * Turns shader text into compiled programs, one for each variant asked for. SetSource passes the
 * text's settings to ReadPragma, which fills the defaults, the render state and the feature list.
 * A feature's place in that list decides its bit, in FeaturesOf and PreambleOf alike. GetProgram
 * compiles a variant when it is first wanted and keeps the result until the source is set again.
 */
#include "engine/render/Shader.h"

#include <algorithm>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/gl/Program.h"
#include "engine/render/gl/ShaderSource.h"
#include "engine/types/Data.h"

namespace engine {
namespace {

/// The place of `word` among `choices`.
int Choose(std::string_view word, std::initializer_list<std::string_view> choices) {
    const auto found = std::find(choices.begin(), choices.end(), word);
    if (found == choices.end()) throw DataError(fmt::format("\"{}\" is not understood here", word));
    return static_cast<int>(found - choices.begin());
}

// Also sets depth writing and the queue: Additive, for example, gives SrcAlpha and One, no depth
// writes and queue 3000.
void SetBlending(RenderState& state, std::string_view mode) {
    const bool opaque = Choose(mode, {"Opaque", "Alpha", "Additive", "Premultiplied"}) == 0;
    state.srcBlend = opaque || mode == "Premultiplied" ? BlendFactor::One : BlendFactor::SrcAlpha;
    state.dstBlend = opaque ? BlendFactor::Zero : mode == "Additive" ? BlendFactor::One : BlendFactor::OneMinusSrcAlpha;
    state.depthWrite = opaque;
    state.queue = opaque ? RenderState::OpaqueQueue : RenderState::TransparentQueue;
}

Vector4 ParseVector(std::span<const std::string_view> words) {
    std::array<float, 4> numbers{};
    for (std::size_t i = 0; i < words.size(); ++i) At(numbers, i) = gl::ParseNumber(words[i]);
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace

// Defined here because destroying the programs needs the complete gl::Program, which the header
// only declares.
Shader::Shader() = default;
Shader::~Shader() = default;

void Shader::Describe(TypeBuilder<Shader>& type) { type.Property("source", nullptr, &Shader::SetSource); }

Shader& Shader::Find(std::string_view name) {
    static const Document names("shaders/names.json", Files::ReadData("shaders/names.json"));
    const auto path = names.Top().Find(name);
    return Assets::Load<Shader>(path ? path->Text() : name);
}

ShaderProperties& Shader::Globals() {
    static ShaderProperties globals;
    return globals;
}

void Shader::SetSource(std::string_view text) {
    // Cleared first, because ReadPragma fills these while Preprocess runs. The old programs are
    // destroyed too, so pointers from earlier GetProgram calls become invalid.
    defaults = {};
    state = {};
    features.clear();
    programs.clear();
    source = gl::Preprocess(text, [&](std::span<const std::string_view> words) { ReadPragma(words); });
}

// Settings apply in the order of the text. Since blend also sets depthWrite and queue, a line
// meant to override either must come after it.
void Shader::ReadPragma(std::span<const std::string_view> words) {
    const std::string_view setting = words[0], value = At(words, 1);
    // Choose returns a place in its list, so the words for cull must keep the order of CullMode.
    if (setting == "default") defaults.SetVector(value, ParseVector(words.subspan(2)));
    else if (setting == "feature") features.push_back({std::string(value), At(words, 2)});
    else if (setting == "blend") SetBlending(state, value);
    else if (setting == "cull") state.cull = static_cast<CullMode>(Choose(value, {"Off", "Front", "Back"}));
    else if (setting == "depthWrite") state.depthWrite = Choose(value, {"Off", "On"});
    else if (setting == "depthTest") state.depthTest = Choose(value, {"Off", "On"});
    else if (setting == "queue") state.queue = Math::RoundToInt(gl::ParseNumber(value));
    else throw DataError(fmt::format("a shader has no setting \"{}\"", setting));
}

// A nonzero component or a resource switches a feature on; an array alone does not. The third
// feature has the bit 4 << 2 = 16.
unsigned Shader::FeaturesOf(const ShaderProperties& values) const {
    unsigned bits = 0;
    for (std::size_t i = 0; i < features.size(); ++i) {
        const ShaderProperties::Entry* entry = values.Find(features[i].property);
        if (entry && (entry->value != Vector4{} || entry->resource)) bits |= FirstFeature << i;
    }
    return bits;
}

std::string Shader::PreambleOf(unsigned variant) const {
    std::string preamble;
    if (variant & Skinned) preamble += "#define SKINNED\n";
    if (variant & ShadowPass) preamble += "#define SHADOW_PASS\n";
    for (std::size_t i = 0; i < features.size(); ++i) {
        if (variant & (FirstFeature << i)) preamble += fmt::format("#define {}\n", features[i].macro);
    }
    return preamble;
}

gl::Program* Shader::GetProgram(unsigned variant) const {
    for (const auto& [known, program] : programs) {
        if (known == variant) return program.get();
    }
    // Added as null before compiling, so that a variant that fails is found by the loop above next
    // time, and is neither compiled nor logged again.
    std::unique_ptr<gl::Program>& program = programs.emplace_back(variant, nullptr).second;
    const std::string text = PreambleOf(variant) + source;
    try {
        program.reset(new gl::Program({{GL_VERTEX_SHADER, "#define VERTEX\n#define VARYING out\n" + text},
                                       {GL_FRAGMENT_SHADER, "#define FRAGMENT\n#define VARYING in\n" + text}}));
    } catch (const DataError& error) {
        Log::Error("{}: {}", SourcePath().empty() ? Name() : SourcePath(), error.what());
    }
    return program.get();
}

}  // namespace engine
