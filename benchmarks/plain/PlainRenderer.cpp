/*
 * Replays a recorded frame with direct GL calls. Draw uploads every placement row at once, then
 * renders the shadow map, each view into the picture, and last the passes that carry the picture
 * through bloom into the window texture, from which ReadPicture copies. Parts owns the GL objects
 * and keeps meshes, shadow maps and finishing programs from one frame to the next. The sun and the
 * views take turns in one uniform buffer, so each must upload its block before its draws. Restore
 * ends each frame, since the context is shared with the engine.
 */
#include "plain/PlainRenderer.h"

#include <chrono>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/types/Errors.h"
#include "plain/PlainGl.h"
#include "plain/PlainShaders.h"

using namespace engine;

namespace bench::plain {
namespace {

constexpr int ShadowMapSize = 2048, BloomLevels = 4;
// Units above those that the engine binds, so that neither disturbs the other.
constexpr GLuint SourceUnit = 8, BloomUnit = 9, ShadowUnit = 10;
// These numbers and the texture units above are repeated as layout bindings in the shaders' text,
// so both sides must change together.
constexpr GLuint ViewBinding = 1, RecordsBinding = 3;
// The values are the locations in the mesh vertex shader. Row stands for three of them, 4 to 6,
// one for each row of the placement matrix, which is why Bones resumes at 7.
enum Attribute : GLuint { Position, Normal, VertexColor, Uv, Row, Bones = 7, Weights };
enum Binding : GLuint { VertexBinding, PlacementBinding, SkinBinding };

// Interleaved as the GPU reads it; MakeVertexArray takes its offsets from here, so the fields may
// move but must stay floats.
struct Vertex {
    Vector3 position, normal;
    Color color;
    Vector2 uv;
};

// Bone indices are stored as floats, because SetFormat describes only float attributes; the shader
// turns them back into integers.
struct Skin {
    std::array<float, 4> bones, weights;
};

/// Textures to draw into, and the framebuffer that holds them.
struct Target {
    GpuName framebuffer, color, depth;
    Vector2Int size;

    // Only the size is compared, so a target must be given the same formats each time. Making it
    // anew leaves its framebuffer bound and the active unit's 2D texture unbound.
    void Make(Vector2Int newSize, GLenum colorFormat, GLenum depthFormat) {
        if (newSize == size) return;
        size = newSize;
        framebuffer = GpuName(GpuName::Kind::Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Id());
        color = Attach(GL_COLOR_ATTACHMENT0, colorFormat);
        depth = Attach(GL_DEPTH_ATTACHMENT, depthFormat);
    }

    void Bind() const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Id());
        glViewport(0, 0, size.x, size.y);
    }

private:
    // Expects the framebuffer to be bound already. GL_NONE means no such attachment and gives an
    // empty name. Storage from glTexStorage2D cannot be resized, hence a new texture for each
    // size.
    GpuName Attach(GLenum attachment, GLenum format) const {
        if (format == GL_NONE) return {};
        GpuName texture(GpuName::Kind::Texture);
        glBindTexture(GL_TEXTURE_2D, texture.Id());
        glTexStorage2D(GL_TEXTURE_2D, 1, format, size.x, size.y);
        for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
            glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
        for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
            glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture.Id(), 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        return texture;
    }
};

/// A mesh on the GPU, made again when it changes.
struct GpuMesh {
    Ref<const Mesh> mesh;
    std::uint32_t version = 0;
    bool isDrawable = false;
    GpuName vertexArray, vertices, indices, skin;
};

// A linked program with its uniform locations. A uniform that the program lacks stays at -1, which
// GL ignores when it is set, so most callers need not ask which program they have.
struct Program {
    GpuName name;
    GLint tint = -1, softness = -1, bones = -1, recordFloats = -1, texel = -1, area = -1;

    explicit Program(GpuName linked) : name(std::move(linked)) {
        const GLuint id = name.Id();
        tint = glGetUniformLocation(id, "tint"), softness = glGetUniformLocation(id, "softness");
        bones = glGetUniformLocation(id, "bones"), recordFloats = glGetUniformLocation(id, "recordFloats");
        texel = glGetUniformLocation(id, "texel"), area = glGetUniformLocation(id, "area");
    }
};

// Gives one line for each macro that is on: {true, "SCALED"} and {false, "BLOOM"} yield only
// "#define SCALED".
std::string Defines(std::initializer_list<std::pair<bool, const char*>> macros) {
    std::string text;
    for (const auto& [on, macro] : macros) {
        if (on) text += std::string("#define ") + macro + "\n";
    }
    return text;
}

// The defines come first, since the text after them tests them. Both stages get the same View
// block, which must be declared alike in the two for the program to link.
Program SceneProgram(const std::string& defines, const char* fragment) {
    const std::string vertex = defines + shaders::View + shaders::MeshVertex;
    const std::string colour = defines + shaders::View + fragment;
    return Program(Link({{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, colour}}));
}

Program PostProgram(const std::string& defines, const char* fragment) {
    const std::string colour = defines + shaders::Post + fragment;
    return Program(Link({{GL_VERTEX_SHADER, shaders::FullscreenVertex}, {GL_FRAGMENT_SHADER, colour}}));
}

// Factors without a case of their own, One among them, become GL_ONE.
GLenum ToGl(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        default: return GL_ONE;
    }
}

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// Sets all the state that a draw depends on, so that draws need not know what came before. With
// blends false, as for shadows, the material's factors have no effect.
void SetState(const RenderState& state, bool mirrored, bool blends) {
    // One and Zero together simply replace the target, so blending can stay off for them.
    Switch(GL_BLEND, blends && (state.srcBlend != BlendFactor::One || state.dstBlend != BlendFactor::Zero));
    glBlendFunc(ToGl(state.srcBlend), ToGl(state.dstBlend));
    Switch(GL_CULL_FACE, state.cull != CullMode::Off);
    glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // Clockwise triangles are the front. A mirrored placement reverses the winding on screen, and
    // without the switch the wrong side would be culled.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    // GL writes no depth while the test is disabled. A state that writes without testing therefore
    // enables the test and lets everything pass with GL_ALWAYS.
    Switch(GL_DEPTH_TEST, state.depthTest || state.depthWrite);
    glDepthFunc(state.depthTest ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(state.depthWrite);
}

void BindTexture(GLuint unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void SetFormat(GLuint attribute, GLuint binding, int components, std::size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribFormat(attribute, components, GL_FLOAT, GL_FALSE, static_cast<GLuint>(offset));
    glVertexAttribBinding(attribute, binding);
}

}  // namespace

// The member initialisers already compile shaders and create buffers, so a context must be current
// before one is constructed.
struct PlainRenderer::Parts {
    enum class Pass { Shadow, Scene };

    Program lit = SceneProgram("", shaders::LitFragment),
            litSkinned = SceneProgram("#define SKINNED\n", shaders::LitFragment);
    Program flat = SceneProgram("", shaders::FlatFragment),
            placed = SceneProgram("#define PLACED\n", shaders::FlatFragment);
    Program shadow = SceneProgram("", shaders::ShadowFragment);
    Program shadowSkinned = SceneProgram("#define SKINNED\n", shaders::ShadowFragment);
    Program sky{Link({{GL_VERTEX_SHADER, std::string(shaders::View) + shaders::SkyVertex},
                      {GL_FRAGMENT_SHADER, std::string(shaders::View) + shaders::SkyFragment}})};
    Program extract = PostProgram("", shaders::BloomExtract), shrink = PostProgram("", shaders::BloomShrink);
    Program spread = PostProgram("", shaders::BloomSpread);
    // Finishing programs by their bits of options, filled by FinishFor. A map's entries stay where
    // they are when others are added, which the pointer in inUse relies on.
    std::map<unsigned, Program> finishes;

    Target picture, shadowCache, shadowMap, window;
    std::array<Target, BloomLevels> bloom;
    GpuName viewBuffer{GpuName::Kind::Buffer}, placementBuffer{GpuName::Kind::Buffer},
        noAttributes{GpuName::Kind::VertexArray};
    std::unordered_map<int, GpuMesh> meshes;
    std::vector<Vertex> vertices;
    std::vector<Skin> skin;
    // The program that was last bound through Use, or null when that is not known. Code that calls
    // glUseProgram directly must clear it, as Restore does.
    const Program* inUse = nullptr;

    Parts() {
        // Both maps need the same size and depth format, because depth can be blitted only between
        // matching formats.
        shadowCache.Make({ShadowMapSize, ShadowMapSize}, GL_NONE, GL_DEPTH_COMPONENT16);
        shadowMap.Make({ShadowMapSize, ShadowMapSize}, GL_NONE, GL_DEPTH_COMPONENT16);
        glBindTexture(GL_TEXTURE_2D, shadowMap.depth.Id());
        // The lit shader reads this map through a sampler2DShadow, which needs the comparison
        // mode. The cache is only blitted from and does without.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    void Use(const Program& program) {
        if (std::exchange(inUse, &program) != &program) glUseProgram(program.name.Id());
    }

    // Replaces the whole buffer. Draws already issued keep the contents they were issued with, so
    // one buffer can serve the sun and then each view.
    void UploadView(const ViewBlock& block) {
        glBindBuffer(GL_UNIFORM_BUFFER, viewBuffer.Id());
        glBufferData(GL_UNIFORM_BUFFER, sizeof(block), &block, GL_STREAM_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, ViewBinding, viewBuffer.Id());
    }

    // Returns the mesh's buffers, filling them only when the mesh is new or its version has
    // changed. The caller must look at isDrawable before it draws.
    GpuMesh& Upload(const Mesh& mesh) {
        GpuMesh& gpu = meshes[mesh.InstanceId()];
        if (gpu.mesh && gpu.version == mesh.Version()) return gpu;
        gpu.mesh = mesh;
        gpu.version = mesh.Version();
        // Such a mesh is remembered with its version too, so it is not examined again until it
        // changes.
        gpu.isDrawable = !mesh.Triangles().empty() && mesh.IndicesAreValid();
        if (!gpu.isDrawable) return gpu;
        if (!gpu.vertexArray.Id()) MakeVertexArray(gpu);

        const int count = mesh.VertexCount();
        // An optional array counts only if it has one entry for each vertex; otherwise its
        // attribute falls back to up, white or zero.
        const auto has = [&](const auto& array) { return CountOf(array) == count; };
        vertices.resize(count);
        for (int i = 0; i < count; ++i) {
            vertices[i] = {mesh.Vertices()[i], has(mesh.Normals()) ? mesh.Normals()[i] : Vector3::Up,
                           has(mesh.Colors()) ? mesh.Colors()[i] : Color::White,
                           has(mesh.Uvs()) ? mesh.Uvs()[i] : Vector2::Zero};
        }
        // The vertex array must be bound first, as it is what records the index buffer and the
        // vertex buffer bindings below.
        glBindVertexArray(gpu.vertexArray.Id());
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.Id());
        glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices) * sizeof(Vertex), vertices.data(), GL_DYNAMIC_DRAW);
        glBindVertexBuffer(VertexBinding, gpu.vertices.Id(), 0, sizeof(Vertex));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.Id());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(mesh.Triangles()) * sizeof(int), mesh.Triangles().data(),
                     GL_DYNAMIC_DRAW);

        // A mesh without weights gets a single entry that follows bone 0 entirely.
        skin.assign(has(mesh.Weights()) ? count : 1, Skin{{}, {1, 0, 0, 0}});
        for (int i = 0; i < CountOf(skin) && has(mesh.Weights()); ++i) {
            const BoneWeights& weights = mesh.Weights()[i];
            skin[i] = {
                {float(weights.bones[0]), float(weights.bones[1]), float(weights.bones[2]), float(weights.bones[3])},
                weights.weights};
        }
        glBindBuffer(GL_ARRAY_BUFFER, gpu.skin.Id());
        glBufferData(GL_ARRAY_BUFFER, std::ssize(skin) * sizeof(Skin), skin.data(), GL_DYNAMIC_DRAW);
        // With a stride of 0 each vertex reads that same single entry, which saves a buffer full
        // of copies.
        glBindVertexBuffer(SkinBinding, gpu.skin.Id(), 0, CountOf(skin) == count ? sizeof(Skin) : 0);
        return gpu;
    }

    // Describes only the layout, once for each mesh. Upload attaches the vertex and skin buffers,
    // and Draw the placements.
    static void MakeVertexArray(GpuMesh& gpu) {
        gpu.vertexArray = GpuName(GpuName::Kind::VertexArray);
        gpu.vertices = GpuName(GpuName::Kind::Buffer), gpu.indices = GpuName(GpuName::Kind::Buffer),
        gpu.skin = GpuName(GpuName::Kind::Buffer);
        glBindVertexArray(gpu.vertexArray.Id());
        SetFormat(Position, VertexBinding, 3, offsetof(Vertex, position));
        SetFormat(Normal, VertexBinding, 3, offsetof(Vertex, normal));
        SetFormat(VertexColor, VertexBinding, 4, offsetof(Vertex, color));
        SetFormat(Uv, VertexBinding, 2, offsetof(Vertex, uv));
        for (GLuint row = 0; row < 3; ++row) SetFormat(Row + row, PlacementBinding, 4, row * sizeof(Vector4));
        // Placement rows advance once for each instance instead of each vertex.
        glVertexBindingDivisor(PlacementBinding, 1);
        SetFormat(Bones, SkinBinding, 4, offsetof(Skin, bones));
        SetFormat(Weights, SkinBinding, 4, offsetof(Skin, weights));
    }

    // Shadows write depth alone, so there only skinning decides. In the scene, bones matter only
    // to lit draws.
    const Program& ProgramFor(const RecordedDraw& draw, Pass pass) const {
        const bool skinned = draw.boneCount > 0;
        if (pass == Pass::Shadow) return skinned ? shadowSkinned : shadow;
        switch (draw.shading) {
            case Shading::Lit: return skinned ? litSkinned : lit;
            case Shading::Placed: return placed;
            default: return flat;
        }
    }

    // Issues one instanced draw. A draw with no mesh, no instances or nothing drawable is skipped
    // before any state changes.
    void Draw(const FrameRecord& frame, const RecordedDraw& draw, Pass pass) {
        if (!draw.mesh || draw.count <= 0) return;
        GpuMesh& gpu = Upload(*draw.mesh);
        if (!gpu.isDrawable) return;
        const Program& program = ProgramFor(draw, pass);
        Use(program);
        SetState(draw.state, draw.mirrored, pass == Pass::Scene);
        glUniform4f(program.tint, draw.tint.r, draw.tint.g, draw.tint.b, draw.tint.a);
        if (program.softness >= 0) glUniform1f(program.softness, draw.softness);
        if (draw.boneCount > 0) {
            // Each bone takes three rows, so firstBone 10 starts at row 30. The limit of 64 bones
            // matches the shader's array of 192 rows.
            glUniform4fv(program.bones, std::min(draw.boneCount, 64) * 3, &frame.bones[draw.firstBone * 3].x);
        }
        if (draw.shading == Shading::Placed && draw.records) {
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, RecordsBinding, draw.records->Upload());
            glUniform1i(program.recordFloats, draw.recordFloats);
        }
        glBindVertexArray(gpu.vertexArray.Id());
        // An instanced draw in ES 3.1 has no base instance, so the binding's offset picks the
        // first placement: with 16-byte rows, placement 5 starts at byte 240. The binding belongs
        // to the mesh's vertex array and is set anew for each draw.
        glBindVertexBuffer(PlacementBinding, placementBuffer.Id(), draw.firstPlacement * 3 * sizeof(Vector4),
                           3 * sizeof(Vector4));
        const Mesh::SubMesh part = draw.mesh->GetSubMesh(draw.subMesh);
        // With an index buffer bound, the pointer argument is a byte offset: index 36 lies at byte
        // 144.
        const auto* start = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(part.indexStart) * sizeof(int));
        glDrawElementsInstanced(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, start, draw.count);
    }

    void DrawAll(const FrameRecord& frame, const std::vector<RecordedDraw>& draws, Pass pass) {
        for (const RecordedDraw& draw : draws) Draw(frame, draw, pass);
    }

    // Brings the shadow map up to date in three steps: refill the cache of static casters if
    // asked, copy the given rectangle of it over the map, then add the moving casters. Both maps
    // outlive the frame, so a frame that skips a step relies on what earlier ones left there.
    void DrawShadows(const FrameRecord& frame) {
        ViewBlock fromSun{};
        fromSun.worldToClip = frame.sunClip;
        UploadView(fromSun);
        // Pushes casters slightly away from the sun, so that lit surfaces do not shadow
        // themselves. It takes effect only while DrawCasters has the offset enabled.
        glPolygonOffset(1.5f, 2);
        if (frame.redrawsStatic) {
            shadowCache.Bind();
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawCasters(frame, frame.staticCasters);
        }
        const auto [left, bottom, right, top] = frame.restored;
        // An empty rectangle means that nothing needs copying. The copy also wipes moving casters
        // of earlier frames inside it, so it must come before the new ones are drawn.
        if (right > left && top > bottom) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, shadowCache.framebuffer.Id());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowMap.framebuffer.Id());
            glBlitFramebuffer(left, bottom, right, top, left, bottom, right, top, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        }
        if (!frame.movingCasters.empty()) {
            shadowMap.Bind();
            DrawCasters(frame, frame.movingCasters);
        }
    }

    /// The outermost texels stay clear, so that all beyond the map is lit.
    void DrawCasters(const FrameRecord& frame, const std::vector<RecordedDraw>& casters) {
        // Of texels 0 to 2047 only 1 to 2046 can be written. The test is switched off again
        // afterwards because it would also cut down later clears and blits.
        glScissor(1, 1, ShadowMapSize - 2, ShadowMapSize - 2);
        glEnable(GL_SCISSOR_TEST);
        glEnable(GL_POLYGON_OFFSET_FILL);
        DrawAll(frame, casters, Pass::Shadow);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_SCISSOR_TEST);
    }

    // Draws one camera's view into the lower left part of the picture that is in use. Views share
    // the picture, so a later one lands on top of those before it.
    void DrawView(const FrameRecord& frame, const RecordedView& view, bool isFirst) {
        UploadView(view.block);
        picture.Bind();
        glViewport(0, 0, frame.used.x, frame.used.y);
        // Scene colours are stored halved, so a format that ends at 1 can hold brightness up to 2;
        // the background has to follow suit.
        const Vector4 background = view.block.fogColor * 0.5f;
        glClearColor(background.x, background.y, background.z, 1);
        // Clears obey the depth mask, and the last draw may have left it off.
        glDepthMask(GL_TRUE);
        // Depth is cleared for each view, so that a later one is not hidden by an earlier one's
        // geometry. Colour survives unless the view asks otherwise, but the first view must remove
        // the previous frame.
        glClear(isFirst || view.clearsColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
        DrawAll(frame, view.opaque, Pass::Scene);
        // The sky comes after the opaque draws and before the transparent ones, which have to
        // blend over it.
        if (view.drawsSky) {
            Use(sky);
            SetState({.cull = CullMode::Off, .depthWrite = false}, false, true);
            DrawFullscreen();
        }
        DrawAll(frame, view.transparent, Pass::Scene);
    }

    // The vertex shaders build the triangle from gl_VertexID, so the vertex array is one without
    // attributes.
    void DrawFullscreen() {
        glBindVertexArray(noAttributes.Id());
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    // Draws source over the target that the caller has bound. The texel size is the source's, not
    // the target's.
    void DrawFrom(const Target& source, const Program& program, Vector4 area) {
        BindTexture(SourceUnit, source.color.Id());
        Use(program);
        glUniform2f(program.texel, 1.0f / source.size.x, 1.0f / source.size.y);
        glUniform4f(program.area, area.x, area.y, area.z, area.w);
        DrawFullscreen();
    }

    void DrawPost(const FrameRecord& frame) {
        const Vector2 texel{1.0f / picture.size.x, 1.0f / picture.size.y};
        const Vector2 share{frame.used.x * texel.x, frame.used.y * texel.y};
        // The first pair scales coordinates to the used part, and the second is the furthest that
        // a tap may go. With 1440 of 1920 columns used these are 0.75 and 1439.5 / 1920, the
        // centre of the last used column, so linear filtering picks up nothing from beyond it.
        const Vector4 area{share.x, share.y, share.x - texel.x / 2, share.y - texel.y / 2};
        SetState({.cull = CullMode::Off, .depthWrite = false, .depthTest = false}, false, false);
        if (frame.bloom) {
            for (int level = 0; level < BloomLevels; ++level) {
                // A picture 1920 wide gives levels 480, 240, 120 and 60 wide. Level 0 takes only
                // the bright part of the picture, and each later level shrinks the one before.
                bloom[level].Make({picture.size.x >> (level + 2), picture.size.y >> (level + 2)}, GL_RGB10_A2, GL_NONE);
                bloom[level].Bind();
                DrawFrom(level == 0 ? picture : bloom[level - 1], level == 0 ? extract : shrink, area);
            }
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Goes back from the smallest level, blending each into the next larger one by the
            // alpha that the spread shader writes. Fast bloom stops at level 1, so that is the
            // level the final pass must read.
            for (int level = BloomLevels - 2; level >= (frame.fastBloom ? 1 : 0); --level) {
                bloom[level].Bind();
                DrawFrom(bloom[level + 1], spread, area);
            }
            glDisable(GL_BLEND);
            BindTexture(BloomUnit, bloom[frame.fastBloom ? 1 : 0].color.Id());
        }
        window.Bind();
        // At the picture's size and from the corner, gl_FragCoord names the picture's own pixel,
        // which the unscaled finish fetches directly.
        glViewport(0, 0, picture.size.x, picture.size.y);
        DrawFrom(picture, FinishFor(frame), area);
    }

    // Compiles a variant when a frame first needs it, within the time that Draw measures, and
    // keeps it from then on.
    const Program& FinishFor(const FrameRecord& frame) {
        const bool scaled = frame.used != frame.picture;
        // Each option has a bit of its own: scaling with bloom gives 1 + 16 = 17. A new option
        // needs both a free bit and a macro, or two variants would share one program.
        const unsigned key = scaled | frame.antialias << 1 | frame.fineAntialias << 2 | frame.aberration << 3 |
                             frame.bloom << 4 | frame.gamma << 5;
        if (auto found = finishes.find(key); found != finishes.end()) return found->second;
        const std::string defines = Defines({{scaled, "SCALED"},
                                             {frame.antialias, "ANTIALIAS"},
                                             {frame.fineAntialias, "FINE"},
                                             {frame.aberration, "ABERRATION"},
                                             {frame.bloom, "BLOOM"},
                                             {frame.gamma, "GAMMA"}});
        return finishes.emplace(key, PostProgram(defines, shaders::Finish)).first->second;
    }

    /// Leaves the context as the engine expects to find it.
    void Restore() {
        inUse = nullptr;
        glUseProgram(0);
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        for (const GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_POLYGON_OFFSET_FILL})
            glDisable(capability);
        glDepthMask(GL_TRUE);
        glBindBufferBase(GL_UNIFORM_BUFFER, ViewBinding, 0);
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, RecordsBinding, 0);
        for (const GLuint unit : {SourceUnit, BloomUnit, ShadowUnit}) BindTexture(unit, 0);
        glActiveTexture(GL_TEXTURE0);
    }
};

PlainRenderer::PlainRenderer() {
    // Has to come before the parts, whose construction already calls GL.
    RequireContext();
    parts = std::make_unique<Parts>();
    parts->Restore();
}

// Defined here because unique_ptr can destroy Parts only where the type is complete.
PlainRenderer::~PlainRenderer() = default;

double PlainRenderer::Draw(const FrameRecord& frame) {
    Parts& p = *parts;
    // Drops the buffers of meshes whose reference has become null, before the clock starts.
    std::erase_if(p.meshes, [](const auto& entry) { return !entry.second.mesh; });
    const auto began = std::chrono::steady_clock::now();
    // Targets are made before the shadow map is bound, since making one unbinds the texture of the
    // active unit.
    p.picture.Make(frame.picture, GL_RGB10_A2, GL_DEPTH_COMPONENT24);
    p.window.Make(frame.window, GL_RGBA8, GL_NONE);
    glBindBuffer(GL_ARRAY_BUFFER, p.placementBuffer.Id());
    glBufferData(GL_ARRAY_BUFFER, std::ssize(frame.placements) * sizeof(Vector4), frame.placements.data(),
                 GL_STREAM_DRAW);
    BindTexture(ShadowUnit, p.shadowMap.depth.Id());

    // Shadows go first, as the lit draws of the views sample the finished map.
    if (frame.hasShadows) p.DrawShadows(frame);
    for (std::size_t i = 0; i < frame.views.size(); ++i) p.DrawView(frame, frame.views[i], i == 0);
    if (frame.views.empty()) {
        p.window.Bind();
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        p.DrawPost(frame);
    }

    // Reading a pixel back waits until the picture is complete, as the engine's wait for the driver does.
    std::array<std::uint8_t, 4> pixel{};
    // Both branches above leave the window's framebuffer bound, and this reads from it.
    glReadPixels(frame.window.x / 2, frame.window.y / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    glFinish();
    p.Restore();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

std::vector<Color32> PlainRenderer::ReadPicture() const {
    const Vector2Int size = parts->window.size;
    // Four bytes a pixel keep each row a multiple of four, so GL's default packing adds no padding
    // between rows.
    std::vector<Color32> pixels(static_cast<std::size_t>(size.x) * size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, parts->window.framebuffer.Id());
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

}  // namespace bench::plain
