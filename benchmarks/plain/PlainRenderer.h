#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "plain/FrameRecord.h"

namespace bench::plain {

/// Draws a recorded frame in plain OpenGL ES 3.1, as a small renderer of one's own would: the same meshes and
/// instanced draws in the same order, a shadow map of the same size with its cache of static casters, the picture
/// in the same format, the same bloom levels and one final pass, with shaders that do about as much as the engine's
/// for each kind of surface. It keeps its meshes on the GPU until they change, as the engine does.
class PlainRenderer {
public:
    /// Compiles its shaders in the current context.
    PlainRenderer();
    ~PlainRenderer();

    /// Draws the frame, reads back one pixel of it and returns the seconds until then.
    double Draw(const FrameRecord& frame);

    /// The finished picture of the last frame, bottom row first.
    std::vector<engine::Color32> ReadPicture() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

}  // namespace bench::plain
