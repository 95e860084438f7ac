#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "plain/FrameRecord.h"

namespace bench::plain {

/// Writes down what each camera drew, as it finishes, so that the same frame can be drawn again without the engine.
/// It chooses what to draw by the renderer's own rules: what each view and the sun's square see, which shadows are
/// cached, how draws are merged into instanced ones and in what order. It must hear of every frame that is drawn,
/// from one scene to the next, since the renderer's cache of shadows lasts as long.
///
/// Its own time is kept apart, so that it can be taken out of the frame's.
class FrameRecorder {
public:
    /// For each camera's `OnAfterRender`.
    void Record(const engine::Camera& camera);

    /// The frame that was last drawn, and the seconds and heap allocations that recording it took.
    const FrameRecord& Frame() const { return frame; }
    double Seconds() const { return seconds; }
    std::size_t Allocations() const { return allocations; }
    /// Starts again for the next frame, which may have no camera.
    void Reset() { frame.Clear(), seconds = 0, allocations = 0; }

private:
    /// Where the shadow map lies, kept from frame to frame as the renderer keeps it.
    struct SunSquare {
        engine::Vector3 sunDirection, center;
        float distance = 0;
        engine::Matrix4 worldToClip;
    };

    /// A draw before it is merged with others.
    struct Item {
        RecordedDraw draw;
        engine::Matrix4 meshToWorld;
        int queue;
        std::uint64_t kind;  ///< What must be equal for two items to be one draw.
        float distance;
    };

    void Begin(const engine::Camera& camera);
    void RecordShadows(const engine::Camera& camera, engine::Vector3 sunDirection, float distance);
    bool Follow(const engine::Camera& camera, engine::Vector3 sunDirection, float distance);
    void RecordView(const engine::Camera& camera, bool isFirst);

    void Gather(engine::Vector3 eye);
    void Add(engine::Renderer& renderer, const engine::Bounds& bounds, const engine::Camera& camera);
    void Add(const engine::Graphics::QueuedDraw& draw);
    void AddItem(Item item, const engine::Material& material, const engine::Bounds& bounds);
    /// Merges the gathered items into draws, as the renderer does, nearest first if `nearestFirst`.
    void Merge(std::vector<RecordedDraw>& opaque, std::vector<RecordedDraw>* transparent, bool nearestFirst);
    void Count(const RecordedDraw& draw);

    FrameRecord frame;
    SunSquare square;
    std::uint64_t cachedSignature = 0;
    engine::Bounds differsFromCache = engine::Bounds::Empty();
    engine::Vector3 eye;
    std::vector<Item> items;
    double seconds = 0;
    std::size_t allocations = 0;
};

}  // namespace bench::plain
