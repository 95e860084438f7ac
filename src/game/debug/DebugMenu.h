#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

class AutomaticProfiler;
class MorvaneManager;

/// Puts the game's own entries into the debug menu. Its object goes with the first scene while the entries stay for
/// the run, so none of them refers to it.
class DebugMenu : public engine::Component {
public:
    enum class Speed { Normal = 0, Fast = 1, Ludicrous = 2 };

    engine::Ref<MorvaneManager> monitorTemplate;
    engine::Ref<AutomaticProfiler> profiler;
    engine::Ref<engine::Material> DefaultFog, MobileFog;

    static void Describe(engine::TypeBuilder<DebugMenu>& type);

    /// Makes the menu's object where it is wanted.
    static void Init();
    /// In the dev build, and in any build whose metadata has the key "DEBUG_MENU", in any case of letters.
    static bool IsWanted(bool devBuild);

    void OnStart();

private:
    void InstallMonitor() const;
    void AddFogEntries() const;
    /// Shows or hides all the fog that has been seen so far.
    static void ToggleFog();

    static inline bool fogEnabled = true;
    static inline std::vector<engine::Ref<engine::ParticleSystem>> knownFog;
};

void Describe(engine::TypeBuilder<DebugMenu::Speed>& type);
