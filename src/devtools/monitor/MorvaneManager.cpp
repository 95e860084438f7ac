/*
 * Measures frames and shows the figures as text panels in the screen corners. OnFrame gathers
 * counts and, once per interval, lets each active module write its text, which OnGui then draws
 * without measuring anything itself. An empty text is the sign for a hidden panel, so the two
 * share no other flag. The debug menu changes state and position directly in the modules, and the
 * next frame or drawing picks that up.
 */
#include "devtools/monitor/MorvaneManager.h"

#include <fmt/core.h>

#include "devtools/menu/DM.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Memory.h"
#include "engine/platform/Screen.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Gui.h"

using namespace engine;
using ModulePosition = MorvaneManager::ModulePosition;

namespace {

constexpr float Margin = 10, Gap = 4;

/// The upper left corner of a panel that lies `taken` pixels in from the top or bottom edge.
Vector2 PlaceIn(ModulePosition corner, Vector2 size, float taken) {
    const bool left = corner == ModulePosition::TopLeft || corner == ModulePosition::BottomLeft;
    const bool top = corner == ModulePosition::TopLeft || corner == ModulePosition::TopRight;
    // On a 1920 by 1080 screen, a 200 by 100 panel with 104 pixels taken has near (10, 114) and
    // far (1710, 866). Subtracting near from the far side keeps the same margin and makes bottom
    // corners stack upwards.
    const Vector2 near{Margin, Margin + taken}, far = Screen::Size() - size - near;
    return {left ? near.x : far.x, top ? near.y : far.y};
}

template <class E>
void AddChoice(const std::string& path, Ref<MorvaneManager> monitor, int index, E MorvaneManager::Module::*choice) {
    // Both functions test the reference on each call, because they can be called after the monitor
    // is gone. Reading then gives the zero enumerator, Off or TopRight.
    const auto read = [=] { return monitor ? monitor->modules[index].*choice : E{}; };
    const auto write = [=](E value) {
        if (monitor) monitor->modules[index].*choice = value;
    };
    // The index as order keeps the menu in module order; a module's two lines share it and are
    // sorted by name, so "FPS" stands before "FPS Zone".
    Kestrom::DM::AddEnum(path, read, write, index);
}

}  // namespace

void Describe(TypeBuilder<MorvaneManager::ModuleState>& type) {
    type.Values({{"Off", MorvaneManager::ModuleState::Off}, {"On", MorvaneManager::ModuleState::On}});
}

void Describe(TypeBuilder<ModulePosition>& type) {
    using enum MorvaneManager::ModulePosition;
    type.Values(
        {{"TopRight", TopRight}, {"TopLeft", TopLeft}, {"BottomRight", BottomRight}, {"BottomLeft", BottomLeft}});
}

void MorvaneManager::Describe(TypeBuilder<MorvaneManager>& type) {
    type.Field("interval", &MorvaneManager::interval).AtLeast(0);
}

void MorvaneManager::InstallIntoKestrom() {
    for (int i = 0; i < CountOf(modules); ++i) {
        const std::string path = "Morvane/" + std::string(modules[i].name);
        AddChoice(path, this, i, &Module::state);
        AddChoice(path + " Zone", this, i, &Module::position);
    }
}

void MorvaneManager::OnFrame() {
    ++frames;
    seconds += Time::UnscaledDelta();
    longestFrame = Math::Max(longestFrame, Time::UnscaledDelta());

    // An interval of 0 makes every frame due.
    const bool isDue = seconds >= interval;
    for (Module& module : modules) {
        if (module.state == ModuleState::Off) module.text.clear();
        else if (isDue || module.text.empty()) module.text = module.report(*this);
    }
    if (!isDue) return;
    // Resetting must follow the reports, which read these counters: 30 frames in 0.5 seconds give
    // 60 FPS.
    frames = 0;
    seconds = longestFrame = 0;
}

void MorvaneManager::OnGui() {
    // One used height per corner, indexed by the value of ModulePosition, so a new corner needs a
    // larger array.
    std::array<float, 4> taken{};
    for (const Module& module : modules) {
        if (module.text.empty()) continue;
        Gui::SetBackgroundColor(Color::White);
        const Vector2 size = Gui::PanelSize(module.text);
        // A reference, so that the sum below reaches the array: after a panel 100 high, the next
        // one in that corner starts 104 further in.
        float& height = At(taken, module.position);
        Gui::Panel(PlaceIn(module.position, size, height), module.text);
        height += size.y + Gap;
    }
}

std::string MorvaneManager::ReportFrames(const MorvaneManager& monitor) {
    const Rendering::FrameTiming timing = Rendering::LatestTiming();
    const Rendering::Statistics drawn = Rendering::LatestStatistics();
    // Values with a unit take six characters plus " ms", which lines them up with the plain ones
    // that take nine. The longest frame is kept in seconds, so 0.025 shows as 25.0 ms.
    return fmt::format(
        "FPS        {:9.1f}\nlongest    {:6.1f} ms\nupdate     {:6.1f} ms\ndrawing    {:6.1f} ms\n"
        "draws      {:9}\ntriangles  {:9}\nscale      {:9.2f}",
        Math::Ratio(monitor.frames, monitor.seconds), monitor.longestFrame * 1000, timing.cpuFrameTime,
        timing.gpuFrameTime, drawn.drawCalls, drawn.triangles, Rendering::BufferScale());
}

std::string MorvaneManager::ReportMemory(const MorvaneManager&) {
    return fmt::format("Memory     {:6.1f} MB\npeak       {:6.1f} MB", Memory::ResidentMegabytes(),
                       Memory::PeakResidentMegabytes());
}

std::string MorvaneManager::ReportAudio(const MorvaneManager&) {
    const Audio::Statistics audio = Audio::GetStatistics();
    // The 1024.0 makes the division floating-point, so 1572864 bytes show as 1.5 MB.
    return fmt::format("Sounds     {:9}\nvoices     {:9}\nclips      {:6.1f} MB", audio.events, audio.voices,
                       audio.clipBytes / (1024.0 * 1024));
}
