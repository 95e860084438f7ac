/*
 * Fills the debug menu with entries for levels, speed, saving, fog and rendering. `Init`
 * instantiates the menu's prefab where it is wanted, and `OnStart` then registers the entries in
 * order. Most entries are small closures that look up their camera, lights or particle systems at
 * the moment of use, because scenes change underneath them. The fog switch instead shares static
 * state with a scene-load listener, so that its setting carries over to scenes loaded later.
 */
#include "game/debug/DebugMenu.h"

#include <algorithm>

#include "core/versioning/Version.h"
#include "devtools/menu/DM.h"
#include "devtools/menu/DMExtras.h"
#include "devtools/monitor/MorvaneManager.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Scenes.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcess.h"
#include "engine/ui/LogConsole.h"
#include "game/debug/AutomaticProfiler.h"
#include "game/debug/MappedInput.h"
#include "game/flow/RenderScale.h"
#include "game/flow/SavingAndLoading.h"
#include "game/input/MappedConsts.h"
#include "game/scenery/WaysideSwarms.h"

using namespace engine;
using namespace Kestrom;
using Switch_Port::CameraSettingsUpdater;
using VelmoraCore::Versioning::Version;

namespace {

void AddCommand(std::string_view path, std::function<void()> command, int order = 0) {
    DM::Add(
        path, [command = std::move(command)](Menu::ActionEvent) { command(); }, "", order);
}

/// A switch for a flag in the scene. While `find` gives null it reads false and cannot be set.
void AddFlag(std::string_view path, std::function<bool*()> find) {
    // `find` runs again at each read and write, so the switch follows the current scene and never
    // keeps a pointer to an object that has gone.
    const auto read = [find] { return find() && *find(); };
    DM::Add(path, read, [find](bool on) {
        if (bool* flag = find()) *flag = on;
    });
}

void AddLevels() {
    // The scene's index doubles as the sort order, which lists the levels in the order of their
    // indices.
    for (int index = 0; index < Scenes::Count(); ++index) {
        AddCommand(
            "Levels/" + Scenes::NameOf(index), [index] { Scenes::Load(index); }, index);
    }
}

// Gives 1 for Normal, 4 * 1 + 1 = 5 for Fast and 4 * 2 + 1 = 9 for Ludicrous.
int TimeScaleOf(DebugMenu::Speed speed) { return 4 * static_cast<int>(speed) + 1; }

// Turns the running time scale back into a speed by trying `TimeScaleOf` for each one: a scale of
// 5 matches Fast.
DebugMenu::Speed GameSpeed() {
    using enum DebugMenu::Speed;
    const int scale = static_cast<int>(Time::Scale());
    for (const DebugMenu::Speed speed : {Normal, Fast, Ludicrous}) {
        if (scale == TimeScaleOf(speed)) return speed;
    }
    return static_cast<DebugMenu::Speed>(scale);
}

void AddConsole() {
    AddCommand("Console/Console On", [] { LogConsole::SetVisible(true); });
    AddCommand("Console/Console Off", [] { LogConsole::SetVisible(false); });
    AddCommand("Console/Clear", &LogConsole::Clear);
}

void AddBuildInformation() {
    // Appends to the name the menu already has, so this must run just once or the version would
    // appear twice.
    DM::SetName(DM::Name() + "v" + Version::VersionName() + " [" + DMExtras::ShortCommit() + "]");
    DM::Add("Info/Revision: " + DMExtras::ShortCommit());
    DM::Add("Info/Build Time: " + Version::BuildTimeString());
    DM::Add("Info/Build PC: " + Version::BuildHost());
    const auto metadata = Version::Metadata();
    for (const auto& [key, entry] : metadata->Lookup()) {
        const std::string value = DMExtras::ShownMetadata(entry.value);
        // A key without a value to show is listed alone, without the colon.
        DM::Add("Info/Metadata/" + key + (value.empty() ? "" : ": " + value));
    }
}

void AddSaving() {
    AddCommand("Saving/Load", &SavingAndLoading::LoadScene);
    AddCommand("Saving/Reset Save", &SavingAndLoading::ResetSave);
    AddCommand("Saving/Fake Save LastScene", &SavingAndLoading::DebugLastScene);
}

// Fog is recognised by name alone: "fog" in any case of letters, anywhere in the name of the
// object that holds the particle system. Renaming such an object takes it out of the fog entries.
std::vector<Ref<ParticleSystem>> ActiveFog() {
    auto systems = SceneObject::FindComponents<ParticleSystem>();
    std::erase_if(systems, [](Ref<ParticleSystem> system) {
        return VelmoraCore::Text::ToLower(system->Owner().Name()).find("fog") == std::string::npos;
    });
    return systems;
}

// Reaches the fog found at this moment; systems that load later keep their own material until the
// command is used again.
void UseFogMaterial(Ref<Material> material) {
    for (const Ref<ParticleSystem> fog : ActiveFog()) fog->SetMaterial(material);
}

void AddResolution() {
    // Searches for the updater at each use. While there is none, the switch reads false and
    // setting it does nothing.
    const auto updater = [] { return SceneObject::FindComponent<CameraSettingsUpdater>(); };
    const auto isForced = [=] { return updater() && updater()->ForceStaticResolutionScaling(); };
    DM::Add("Profiling/Force Static Resolution", isForced, [=](bool force) {
        if (updater()) updater()->SetForceStaticResolutionScaling(force);
    });
    DM::Add("Profiling/Static Resolution Scale", &CameraSettingsUpdater::ResolutionScale,
            &CameraSettingsUpdater::SetResolutionScale);
}

// The member pointer picks which effect of the profile the switch controls, so one template serves
// all of them. A missing camera, volume, profile or effect makes the pointer null, which `AddFlag`
// reads as off.
template <class Effect> void AddPostEffect(std::string_view path, std::optional<Effect> PostProcessProfile::*member) {
    AddFlag(path, [member]() -> bool* {
        const Ref<Camera> camera = Camera::Main();
        const Ref<PostProcessVolume> volume =
            camera ? camera->GetComponent<PostProcessVolume>() : Ref<PostProcessVolume>();
        if (!volume || !volume->profile) return nullptr;
        // Has to be a reference: the returned address must point into the profile itself and not
        // into a local copy.
        std::optional<Effect>& effect = (*volume->profile).*member;
        return effect ? &effect->enabled : nullptr;
    });
}

// Overwrites the setting of each light found and remembers nothing, so enabling shadows gives Hard
// even to lights that had none or another kind before.
void SetShadows(Light::Shadows shadows) {
    for (const Ref<Light> light : SceneObject::FindComponents<Light>()) light->shadows = shadows;
}

void AddRendering() {
    AddFlag("Profiling/Enable Occlusion Culling",
            [] { return Camera::Main() ? &Camera::Main()->useOcclusionCulling : nullptr; });
    AddPostEffect("Profiling/Post Processing/Chromatic Aberration", &PostProcessProfile::chromaticAberration);
    AddPostEffect("Profiling/Post Processing/Bloom", &PostProcessProfile::bloom);
    AddPostEffect("Profiling/Post Processing/Vignette", &PostProcessProfile::vignette);
    AddPostEffect("Profiling/Post Processing/Color Grading", &PostProcessProfile::colorGrading);
    AddCommand("Profiling/Disable shadows", [] { SetShadows(Light::Shadows::None); });
    AddCommand("Profiling/Enable shadows", [] { SetShadows(Light::Shadows::Hard); });
}

void ListParticleObjects(Menu::DMBranch& branch) {
    // The list is rebuilt for each scene; without clearing, entries for objects of earlier scenes
    // would pile up.
    branch.Clear();
    for (const Ref<ParticleSystem> system : SceneObject::FindComponents<ParticleSystem>()) {
        const Ref<SceneObject> object = system->Owner();
        // An object can be destroyed while its entry still stands, hence the test here and in the
        // setter.
        const auto isActive = [object] { return object && object->IsActiveSelf(); };
        branch.Add(object->Name(), isActive, [object](bool active) {
            if (object) object->SetActive(active);
        });
    }
}

void AddSceneObjects() {
    const auto branch = DM::Add("Scene Objects");
    // Filling happens only on a scene load, so the branch stays empty until the first load after
    // `OnStart`.
    if (branch) Scenes::OnLoaded([branch](int) { ListParticleObjects(*branch); });
}

}  // namespace

void Describe(TypeBuilder<DebugMenu::Speed>& type) {
    using enum DebugMenu::Speed;
    type.Values({{"Normal", Normal}, {"Fast", Fast}, {"Ludicrous", Ludicrous}});
}

void DebugMenu::Describe(TypeBuilder<DebugMenu>& type) {
    type.Field("monitorTemplate", &DebugMenu::monitorTemplate);
    type.Field("profiler", &DebugMenu::profiler);
    type.Field("DefaultFog", &DebugMenu::DefaultFog);
    type.Field("MobileFog", &DebugMenu::MobileFog);
}

bool DebugMenu::IsWanted(bool devBuild) { return devBuild || Version::Metadata()->ContainsKey("DEBUG_MENU"); }

void DebugMenu::Init() {
    if (!IsWanted(Application::IsDevBuild())) return;
    // A prefab that cannot be loaded simply leaves the game without this menu.
    if (const Ref<Prefab> prefab = Resources::Load<Prefab>("DEBUG_MENU")) Instantiate(*prefab);
}

void DebugMenu::OnStart() {
    // Replaces whatever the described field held with the profiler on this same object.
    profiler = GetComponent<AutomaticProfiler>();
    InstallMonitor();
    DM::SetInput(std::make_shared<MappedInput>(InputPlayer::Find(MappedConsts::Player::Player0)));

    AddLevels();
    DM::AddEnum("Game Speed", &GameSpeed, [](Speed speed) { Time::SetScale(TimeScaleOf(speed)); });
    // Without a repository revision, both the console commands and the build information are left
    // out.
    if (Version::RepositoryRevision()) {
        AddConsole();
        AddBuildInformation();
    }
    // Bounds what the menu can set: 3 becomes 2, and -1 becomes 0.
    DM::Add("Vsync target", &Screen::VSyncCount, [](int count) { Screen::SetVSyncCount(std::clamp(count, 0, 2)); });
    AddSaving();
    AddSceneObjects();  // Ahead of the fog switch, so that a new scene's fog is listed before it is hidden.
    AddFogEntries();
    AddResolution();
    AddRendering();
    AddCommand("Cheats/Start Butterfly Stream", [] { SceneObject::FindComponent<ButterflyStream>()->StartToFly(); });
}

// Makes a copy of the template's object and installs that. The copy is kept across scenes because
// the template may go with its scene, and it is activated explicitly so that the template itself
// can stay inactive. Without a template no monitor is installed.
void DebugMenu::InstallMonitor() const {
    if (!monitorTemplate) return;
    SceneObject& monitor = Instantiate(monitorTemplate->Owner());
    KeepAcrossScenes(monitor);
    monitor.SetActive(true);
    monitor.GetComponent<MorvaneManager>()->InstallIntoKestrom();
}

void DebugMenu::AddFogEntries() const {
    const auto setFog = [](bool enabled) {
        // Set first, because `ToggleFog` takes the wanted state from this flag.
        fogEnabled = enabled;
        ToggleFog();
    };
    DM::Add(
        "Profiling/Enable Fog Particles", [] { return fogEnabled; }, setFog);
    // The init capture copies the reference into the closure. Naming the field inside the body
    // instead would capture `this`, which the entry outlives.
    AddCommand("Profiling/Use Default Fog Material", [material = DefaultFog] { UseFogMaterial(material); });
    AddCommand("Profiling/Use Mobile Fog Material", [material = MobileFog] { UseFogMaterial(material); });
    // Fog in a newly loaded scene knows nothing of the switch, so it is hidden here if the switch
    // is off. With the switch on there is nothing to do.
    Scenes::OnLoaded([](int) {
        if (!fogEnabled) ToggleFog();
    });
}

void DebugMenu::ToggleFog() {
    // Drops the fog of scenes that have gone, so the last loop never reaches through an empty
    // reference.
    std::erase_if(knownFog, [](Ref<ParticleSystem> fog) { return !fog; });
    for (const Ref<ParticleSystem> fog : ActiveFog()) {
        // The search keeps out duplicates, since the same systems can turn up at each toggle.
        // Keeping the references lets hidden fog be shown again without having to find it first.
        if (std::ranges::find(knownFog, fog) == knownFog.end()) knownFog.push_back(fog);
    }
    for (const Ref<ParticleSystem> fog : knownFog) fog->Owner().SetActive(fogEnabled);
}
