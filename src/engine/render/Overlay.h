#pragma once

#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

class Texture;

/// Flat shapes over the finished picture, in the order they are given, blended by their alpha.
/// Positions are window pixels from the bottom left, as screen points are. What is given during a frame is drawn
/// when that frame is presented, or dropped if it is not drawn. Shapes in a row that share a texture are one draw.
namespace Overlay {

struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
};

void DrawRect(const Rect& rect, Color color);
/// `uv.Min()` lands on the rectangle's bottom left; give it a negative height to turn the image over.
void DrawImage(const Rect& rect, const Texture& texture, const Rect& uv = {0, 0, 1, 1}, Color tint = Color::White);
/// With smooth edges. A radius of half the size makes a disc, and an `outline` above zero leaves only a border of
/// that width. `softness` is the width in pixels over which the edge fades; a wide one makes a glow or a shadow.
void DrawRoundedRect(const Rect& rect, float radius, Color color, float outline = 0, float softness = 1);
/// Corners in order round the quad, either way.
void DrawQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, const Texture* texture = nullptr);

/// Cuts later shapes to a rectangle, until it is set to none or the frame ends.
void SetClip(std::optional<Rect> clip);

// For the loop.
void Flush();
void Discard();

}  // namespace Overlay
}  // namespace engine
