#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plain/FrameRecorder.h"
#include "plain/PlainRenderer.h"

namespace bench::plain {

/// Follows each frame that the engine draws with the same frame drawn by the plain renderer, and keeps the times of
/// both. It checks that the two drew the same triangles, and logs an error if they did not. Every frame that the
/// engine draws must go through `Time`.
class DrawnInTurns {
public:
    /// `drawFrame` runs and draws one frame and returns its milliseconds. The time spent recording it is taken out.
    /// Unless `counts`, both are drawn but not kept.
    void Time(const std::function<double()>& drawFrame, bool counts = true);

    /// Forgets the times and counts, but keeps the renderer.
    void Clear();
    /// The heap allocations that recording the engine's frames has made, which `drawFrame` should not count.
    std::size_t RecordingAllocations() const { return recordingAllocations; }
    bool IsEmpty() const { return engineTimes.empty(); }
    /// That share of the way up the engine's frames, in milliseconds.
    double Milliseconds(double share) const;
    /// The same share of the way up the engine's frames and the plain ones, the one over the other.
    double Ratio(double share) const;

    /// Set BENCH_PICTURES to a folder to find the first frame of each kind in it, as the engine and as the plain
    /// renderer drew it.
    void SavePictures(const std::string& name);

private:
    void Check(const FrameRecord& frame);

    FrameRecorder recorder;
    /// The component that tells the recorder of each camera, made again in each scene.
    engine::Ref<engine::Component> hook;
    std::optional<PlainRenderer> renderer;
    std::vector<double> engineTimes, plainTimes;
    std::size_t recordingAllocations = 0;
    bool hasComplained = false;
};

}  // namespace bench::plain
