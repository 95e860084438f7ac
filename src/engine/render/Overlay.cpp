/*
 * Collects flat, textured and rounded rectangles in window space and draws them together when
 * flushed. Each call appends corners to one vertex list and either extends the last batch or
 * starts a new one, so shapes are drawn in the order of the calls. The lists and the current clip
 * are shared by all callers. Flushing uploads the vertices, draws batch by batch and then empties
 * everything, the clip included, so a clip has to be set again afterwards.
 */
#include "engine/render/Overlay.h"

#include "engine/platform/Screen.h"
#include "engine/render/LazyAsset.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Program.h"

namespace engine::Overlay {
namespace {

/// Each has a shader that does no more than it needs: a fade covers every pixel.
enum class Kind { Flat, Textured, Rounded };

/// For a rounded rectangle `uv` is the offset from its centre.
struct ShapeVertex {
    // Must stay the first member: `MakeVertexArray` uses offsets within `Vertex` as offsets within
    // the whole struct.
    Vertex vertex;
    Vector3 edge;  ///< Radius, outline and softness.
    Vector2 halfSize;
};

struct Batch {
    Kind kind;
    Ref<const Texture> texture;
    std::optional<Rect> clip;
    int first, count;
};

const PropertyId WindowSizeId("WindowSize");
// Indexed by `Kind`, so the order must match the enum.
const LazyAsset<Material> materials[] = {LazyAsset<Material>("materials/engine/overlay_flat"),
                                         LazyAsset<Material>("materials/engine/overlay_textured"),
                                         LazyAsset<Material>("materials/engine/overlay_rounded")};

std::vector<ShapeVertex> vertices;
std::vector<Batch> batches;
std::optional<Rect> currentClip;

void Add(Kind kind, const Texture* texture, std::initializer_list<ShapeVertex> corners) {
    // Only the last batch can grow, since joining an earlier one would change what covers what.
    // Flat, textured, flat makes three batches; two flat rectangles in a row make one of 12
    // vertices.
    const bool continues = !batches.empty() && batches.back().kind == kind && batches.back().texture == texture &&
                           batches.back().clip == currentClip;
    if (!continues) batches.push_back({kind, texture, currentClip, CountOf(vertices), 0});
    vertices.insert(vertices.end(), corners);
    batches.back().count += CountOf(corners);
}

Kind KindFor(const Texture* texture) { return texture ? Kind::Textured : Kind::Flat; }

void AddRect(Kind kind, const Texture* texture, const Rect& rect, const Rect& uv, Color color, ShapeVertex shape = {}) {
    const Color32 bytes = Color32::From(color);
    // Tested after the conversion to bytes, so an alpha of 0.001 is skipped too.
    if (bytes.a == 0) return;
    const auto corner = [&](Vector2 share) {
        shape.vertex = {rect.Min() + Scaled(rect.Size(), share), uv.Min() + Scaled(uv.Size(), share), bytes};
        return shape;
    };
    Add(kind, texture,
        {corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({0, 0}), corner({1, 1}), corner({1, 0})});
}

GpuName MakeVertexArray() {
    GpuName vertexArray(GpuName::Kind::VertexArray);
    glBindVertexArray(vertexArray.Id());
    gl::SetAttribute(gl::Position, 0, 2, GL_FLOAT, offsetof(Vertex, position));
    gl::SetAttribute(gl::Uv, 0, 2, GL_FLOAT, offsetof(Vertex, uv));
    gl::SetAttribute(gl::VertexColor, 0, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    // The shape's values travel in attributes named for other uses; the rounded shader has to read
    // them under these names.
    gl::SetAttribute(gl::Normal, 0, 3, GL_FLOAT, offsetof(ShapeVertex, edge));
    gl::SetAttribute(gl::Placement, 0, 2, GL_FLOAT, offsetof(ShapeVertex, halfSize));
    return vertexArray;
}

void Draw(const Batch& batch) {
    // The reference can be empty by now although the batch was added with a texture.
    if (batch.kind == Kind::Textured && !batch.texture) return;
    Material& material = *At(materials, batch.kind);
    material.SetVector(WindowSizeId, {Screen::Size().x, Screen::Size().y});
    if (batch.texture) material.SetMainTexture(*batch.texture);
    if (!gl::UseMaterial(material)) return;

    // Without a clip the whole window is allowed. Negative sizes become zero because `glScissor`
    // rejects them.
    const Rect clip = batch.clip.value_or(Rect::Between({}, Screen::Size()));
    glScissor(Math::RoundToInt(clip.x), Math::RoundToInt(clip.y), std::max(Math::RoundToInt(clip.width), 0),
              std::max(Math::RoundToInt(clip.height), 0));
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    ++gl::statistics.drawCalls;
}

}  // namespace

void DrawRect(const Rect& rect, Color color) { AddRect(Kind::Flat, nullptr, rect, {}, color); }

void DrawImage(const Rect& rect, const Texture& texture, const Rect& uv, Color tint) {
    AddRect(Kind::Textured, &texture, rect, uv, tint);
}

void DrawRoundedRect(const Rect& rect, float radius, Color color, float outline, float softness) {
    const Vector2 half = rect.Size() / 2;
    if (half.x <= 0 || half.y <= 0) return;
    softness = Math::Max(softness, 0.01f);
    // The radius is at most half the shorter side: on a 100 by 40 rectangle, 30 becomes 20. No
    // outline is passed as a huge one, far thicker than the shape.
    const Vector3 edge{Math::Clamp(radius, 0, Math::Min(half.x, half.y)), outline > 0 ? outline : 1e6f, softness};
    // The soft edge lies half outside the shape, so the drawn rectangle grows to hold it. A 100 by
    // 40 one with softness 2 reaches (51, 21) from its centre, while `halfSize` stays (50, 20).
    const Vector2 reach = half + Vector2::One * (softness / 2);
    AddRect(Kind::Rounded, nullptr, Rect::Between(rect.Center() - reach, rect.Center() + reach),
            Rect::Between(-reach, reach), color, {.edge = edge, .halfSize = half});
}

// The corners go around the outline in order, as the two triangles share the diagonal from a to c.
void DrawQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, const Texture* texture) {
    Add(KindFor(texture), texture, {{a}, {b}, {c}, {a}, {c}, {d}});
}

void SetClip(std::optional<Rect> clip) { currentClip = clip; }

void Flush() {
    if (!batches.empty()) {
        // Made at the first flush that has something to draw, which needs a current GL context,
        // and then kept.
        static const GpuName vertexArray = MakeVertexArray();
        static const gl::StreamBuffer buffer;
        glBindVertexArray(vertexArray.Id());
        buffer.Fill(GL_ARRAY_BUFFER, vertices);
        glBindVertexBuffer(0, buffer.Id(), 0, sizeof(ShapeVertex));
        glEnable(GL_SCISSOR_TEST);
        for (const Batch& batch : batches) Draw(batch);
        glDisable(GL_SCISSOR_TEST);
    }
    // Also runs when nothing was added, so that a clip does not last into the next round.
    Discard();
}

void Discard() {
    vertices.clear();
    batches.clear();
    currentClip.reset();
}

}  // namespace engine::Overlay
