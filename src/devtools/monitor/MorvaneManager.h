#pragma once

#include "engine/scene/Component.h"

/// The performance monitor: panels of frame-rate, memory and audio figures, each in a corner of its own choosing.
class MorvaneManager : public engine::Component {
public:
    enum class ModuleState { Off = 0, On = 1 };
    enum class ModulePosition { TopRight = 0, TopLeft = 1, BottomRight = 2, BottomLeft = 3 };

    struct Module {
        std::string_view name;
        std::string (*report)(const MorvaneManager&);
        ModuleState state = ModuleState::Off;
        ModulePosition position = ModulePosition::TopRight;
        std::string text;  ///< As of the last reading.
    };

    /// Panels that share a corner stack in this order.
    std::array<Module, 3> modules{{{"FPS", &ReportFrames}, {"Memory", &ReportMemory}, {"Audio", &ReportAudio}}};
    float interval = 0.5f;  ///< Real seconds between readings.

    static void Describe(engine::TypeBuilder<MorvaneManager>& type);

    /// Gives each module a switch and a choice of corner in the debug menu.
    void InstallIntoKestrom();

    void OnFrame();
    void OnGui();

private:
    static std::string ReportFrames(const MorvaneManager& monitor);
    static std::string ReportMemory(const MorvaneManager&);
    static std::string ReportAudio(const MorvaneManager&);

    // Since the last reading.
    int frames = 0;
    float seconds = 0, longestFrame = 0;
};

void Describe(engine::TypeBuilder<MorvaneManager::ModuleState>& type);
void Describe(engine::TypeBuilder<MorvaneManager::ModulePosition>& type);
