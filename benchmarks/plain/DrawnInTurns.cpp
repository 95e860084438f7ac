/*
 * Times each engine frame against the same frame drawn plainly. A hook component hands every
 * camera to the recorder while the engine draws; the plain renderer then draws that record, so the
 * engine's frame must come first. Both times are kept together, which keeps the two lists equally
 * long.
 */
#include "plain/DrawnInTurns.h"

#include <cstdlib>
#include <filesystem>

#include "Bench.h"
#include "engine/assets/Scenes.h"
#include "engine/platform/Screen.h"
#include "engine/render/Rendering.h"
#include "harness/Capture.h"

using namespace engine;

namespace bench::plain {
namespace {

struct RecordingHook : Component {
    FrameRecorder* recorder = nullptr;

    void OnAfterRender(Camera& camera) { recorder->Record(camera); }
};

}  // namespace

void DrawnInTurns::Time(const std::function<double()>& drawFrame, bool counts) {
    // The reference is empty at first and again once the hook has gone with its scene.
    if (!hook) {
        RecordingHook& made = SceneObject::Create("Frame Recorder").AddComponent<RecordingHook>();
        made.recorder = &recorder;
        hook = made;
    }
    recorder.Reset();
    const std::string scene = Scenes::ActiveName();
    const double engineTime = drawFrame();
    recordingAllocations += recorder.Allocations();
    Check(recorder.Frame());
    if (!renderer) renderer.emplace();
    const double plainTime = renderer->Draw(recorder.Frame()) * 1e3;
    // A frame that ends by loading another scene loses some of its meshes before the plain renderer draws them.
    if (!counts || Scenes::ActiveName() != scene) return;
    plainTimes.push_back(plainTime);
    // Recording runs inside the engine's frame: 16 ms with 0.0005 s of recording is kept as 15.5.
    engineTimes.push_back(engineTime - recorder.Seconds() * 1e3);
}

void DrawnInTurns::Clear() {
    engineTimes.clear();
    plainTimes.clear();
    recordingAllocations = 0;
}

double DrawnInTurns::Milliseconds(double share) const { return Percentile(engineTimes, share); }

double DrawnInTurns::Ratio(double share) const {
    return Percentile(engineTimes, share) / Percentile(plainTimes, share);
}

void DrawnInTurns::Check(const FrameRecord& frame) {
    // The engine also counts the overlay's draws, which the plain frame leaves out.
    const Rendering::Statistics drawn = Rendering::LatestStatistics();
    // The exchange is reached only when the counts differ. It returns false the first time, which
    // logs, and true from then on, which keeps later frames quiet.
    if ((frame.triangles == drawn.triangles && frame.draws <= drawn.drawCalls) || std::exchange(hasComplained, true))
        return;
    Log::Error("the plain frame of {} differs from the engine's: {} triangles in {} draws, against {} in {}",
               Scenes::ActiveName(), frame.triangles, frame.draws, drawn.triangles, drawn.drawCalls);
}

void DrawnInTurns::SavePictures(const std::string& name) {
    const char* folder = std::getenv("BENCH_PICTURES");
    if (!folder || !renderer) return;
    std::filesystem::create_directories(folder);
    const Picture engineFrame{Screen::Width(), Screen::Height(), Rendering::ReadPicture()};
    engineFrame.Save(fmt::format("{}/{}-engine.png", folder, name));
    Picture plainFrame{Screen::Width(), Screen::Height(), renderer->ReadPicture()};
    plainFrame.Save(fmt::format("{}/{}-plain.png", folder, name));
}

}  // namespace bench::plain
