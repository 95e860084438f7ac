#pragma once

#include <array>
#include <vector>

#include "engine/render/Compute.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace bench::plain {

/// How the plain renderer shades a draw: the engine's lit surfaces, its flat and glowing ones, and instances that a
/// storage buffer places.
enum class Shading { Lit, Flat, Placed };

/// One draw call: a mesh, once for each of its placements.
struct RecordedDraw {
    engine::Ref<const engine::Mesh> mesh;
    int subMesh = 0;
    Shading shading = Shading::Lit;
    engine::RenderState state;
    bool mirrored = false;
    engine::Color tint = engine::Color::White;
    float softness = 0;  ///< Of a quad that fades to a disc.
    int firstPlacement = 0, count = 0;
    /// A skinned mesh has its bones' matrices here, and one placement that is not used.
    int firstBone = 0, boneCount = 0;
    /// For `Shading::Placed`: the records, each of which begins with a position, and how many floats each has.
    engine::Ref<const engine::ComputeBuffer> records;
    int recordFloats = 0;
};

/// The uniforms of a view, as the plain shaders take them (std140).
struct ViewBlock {
    engine::Matrix4 worldToClip, worldToShadow;
    engine::Vector4 eye;           ///< w: how far shadows reach, zero for none.
    engine::Vector4 sunDirection;  ///< Toward the sun; w: where fog starts.
    engine::Vector4 sunColor;      ///< w: how fast fog thickens.
    engine::Vector4 fogColor, ambientSky, ambientGround;
    engine::Vector4 right, up, forward;          ///< Of the camera, each times the slope of the view along it.
    std::array<engine::Vector4, 8> lightPlaces;  ///< w: one over the range squared.
    std::array<engine::Vector4, 8> lightColors;
};

/// What one camera drew into the picture.
struct RecordedView {
    ViewBlock block;
    bool clearsColor = true, drawsSky = false;
    std::vector<RecordedDraw> opaque, transparent;
};

/// Everything that the engine drew in one frame, as plain data: the same meshes, placements, passes and sizes.
struct FrameRecord {
    engine::Vector2Int window, picture, used;

    bool hasShadows = false;
    engine::Matrix4 sunClip;
    bool redrawsStatic = false;
    std::vector<RecordedDraw> staticCasters, movingCasters;
    /// Texels of the map that are copied back from the cache of static shadows before moving casters are drawn.
    std::array<int, 4> restored{};  ///< Left, bottom, right, top; empty when right is not above left.

    std::vector<RecordedView> views;

    bool bloom = false, fastBloom = false;
    bool antialias = false, fineAntialias = false, aberration = false, gamma = false;

    std::vector<engine::Vector4> placements;  ///< Three rows of each matrix.
    std::vector<engine::Vector4> bones;       ///< Three rows of each matrix.

    /// As the engine counts them: draw calls, and triangles of draws that are not indirect.
    int draws = 0, triangles = 0;

    void Clear();
};

}  // namespace bench::plain
