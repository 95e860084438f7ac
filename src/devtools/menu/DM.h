#pragma once

#include "devtools/menu/DMContainer.h"

namespace Kestrom {

class DMSettings;
enum class InitializationMode;

/// Tells the developer of a change that the hidden menu cannot show.
class IDMNotice {
public:
    virtual ~IDMNotice() = default;
    virtual void Notify(Menu::DMItem& item, std::optional<engine::Color> nameColor,
                        std::optional<engine::Color> valueColor) = 0;
};

/// The debug menu. It starts by itself in every build and lasts for the run:
///
///     DM::Add("Weather/Wind", [] { return wind; }, [](float value) { wind = value; });
///     DM::Add("Weather/Thunder", [](Menu::ActionEvent) { Thunder(); });
///
/// While it has not started these functions do nothing, and return nothing.
namespace DM {

extern std::shared_ptr<IDMNotice> Notice;
/// Raised when a key shows or hides the menu.
extern VelmoraCore::Utility::Event<> OnVisible, OnInvisible;

/// Starts the menu if `mode` is the one its settings ask for. The default is `Manual`.
void Initialize(InitializationMode mode = {});
void InitializeBeforeSceneLoad();
void InitializeAfterSceneLoad();

engine::Ref<DMSettings> Settings();
Menu::DMContainer* Container();
std::shared_ptr<Menu::DMBranch> Root();
bool IsVisible();

/// The title of the root.
std::string Name();
void SetName(std::string name);
std::shared_ptr<Menu::IDMInput> Input();
void SetInput(std::shared_ptr<Menu::IDMInput> input);
std::shared_ptr<Menu::IDMRender> Render();
void SetRender(std::shared_ptr<Menu::IDMRender> render);

void Open();
void Open(std::shared_ptr<Menu::DMBranch> branch);
void Back();
void Close();
void Notify(Menu::DMItem& item, std::optional<engine::Color> nameColor = {},
            std::optional<engine::Color> valueColor = {});

// Every form of `IDMBranch::Add` and `AddEnum`, under the root.
template <class... A> auto Add(std::string_view path, A&&... arguments) {
    return Container() ? Container()->Add(path, std::forward<A>(arguments)...) : nullptr;
}

template <class... A> auto AddEnum(std::string_view path, A&&... arguments) {
    return Container() ? Container()->AddEnum(path, std::forward<A>(arguments)...) : nullptr;
}

void Tick();
void DrawGui();

}  // namespace DM
}  // namespace Kestrom
