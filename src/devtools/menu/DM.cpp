/*
 * Holds the program's menu containers and puts free functions in front of the newest one.
 * Initialize reads the settings, builds a container and subscribes Tick and DrawGui to the
 * updater's events, which from then on drive input, painting and drawing. Until then Container()
 * is null, and the functions that pass a call on to it check for that first, so callers need no
 * check of their own.
 */
#include "devtools/menu/DM.h"

#include <forward_list>

#include "core/events/Updater.h"
#include "devtools/menu/DMDefaults.h"
#include "devtools/menu/DMExtras.h"
#include "devtools/menu/DMSettings.h"
#include "devtools/notices/DN.h"

using namespace engine;
using namespace Kestrom::Menu;
using VelmoraCore::Utility::Updater;

namespace Kestrom::DM {
namespace {

Ref<DMSettings> settings;
/// The first is the one in use. One that a second start replaced stays, since its items point at it.
std::forward_list<DMContainer> containers;

}  // namespace

std::shared_ptr<IDMNotice> Notice;
VelmoraCore::Utility::Event<> OnVisible, OnInvisible;

void Initialize(InitializationMode mode) {
    if (!DMSettings::CanInitialize(mode)) return;
    // Handlers added before a start are dropped here, so subscribe to these events after it.
    OnVisible = OnInvisible = {};
    // Has to come before the container is built: its default renderer reads the skin through
    // DM::Settings() in its constructor.
    settings = DMSettings::Find();
    containers.emplace_front("Debug Menu");
    Notice = std::make_shared<DMDefaultNotice>();
    Updater::FrameEvent += &Tick;
    Updater::GuiEvent += &DrawGui;
    Notifications::DN::Initialize();
    DMExtras::AddVersioning();
    DMExtras::SetupCheatAttributes(*settings);
}

void InitializeBeforeSceneLoad() { Initialize(InitializationMode::BeforeSceneLoad); }
void InitializeAfterSceneLoad() { Initialize(InitializationMode::AfterSceneLoad); }

Ref<DMSettings> Settings() { return settings; }
DMContainer* Container() { return containers.empty() ? nullptr : &containers.front(); }
std::shared_ptr<DMBranch> Root() { return Container() ? Container()->Root : nullptr; }
bool IsVisible() { return Container() && Container()->IsVisible(); }

std::string Name() { return Container() ? Root()->Name() : ""; }
std::shared_ptr<IDMInput> Input() { return Container() ? Container()->Input : nullptr; }
std::shared_ptr<IDMRender> Render() { return Container() ? Container()->Render : nullptr; }

void SetName(std::string name) {
    if (Container()) Root()->SetName(std::move(name));
}

void SetInput(std::shared_ptr<IDMInput> input) {
    if (Container()) Container()->Input = std::move(input);
}

void SetRender(std::shared_ptr<IDMRender> render) {
    if (Container()) Container()->Render = std::move(render);
}

void Open() { Open(Root()); }

void Open(std::shared_ptr<DMBranch> branch) {
    if (Container()) Container()->Open(std::move(branch));
}

void Back() {
    if (Container()) Container()->Back();
}

void Close() {
    if (Container()) Container()->Close();
}

void Notify(DMItem& item, std::optional<Color> nameColor, std::optional<Color> valueColor) {
    // The local copy keeps the notice object alive through the call, even if its own code replaces
    // Notice meanwhile.
    if (const auto sink = Notice) sink->Notify(item, nameColor, valueColor);
}

void Tick() {
    if (!Container()) return;
    // Visibility is compared across the container's tick alone, so an Open or Close called from
    // elsewhere between two ticks raises neither event.
    const bool wasVisible = IsVisible();
    Container()->Tick();
    if (IsVisible() != wasVisible) (wasVisible ? OnInvisible : OnVisible).Invoke();
}

void DrawGui() {
    if (Container()) Container()->DrawGui();
}

}  // namespace Kestrom::DM
