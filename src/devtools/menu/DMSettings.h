#pragma once

#include "devtools/menu/CheatsFinder.h"
#include "engine/ui/Gui.h"

namespace Kestrom {

enum class InitializationMode { Manual = 0, BeforeSceneLoad = 1, AfterSceneLoad = 2 };
void Describe(engine::TypeBuilder<InitializationMode>& type);

struct ColorScheme {
    engine::Color Background = engine::Color32{0, 0, 0, 127}.ToColor();
    engine::Color Name = engine::Color32{238, 238, 238}.ToColor();
    engine::Color NameFlash = engine::Color32{255, 255, 0}.ToColor();
    engine::Color Value = engine::Color32{201, 227, 219}.ToColor();
    engine::Color ValueFlash = engine::Color32{255, 255, 0}.ToColor();  ///< A value that is not its default.
    engine::Color Description = engine::Color32{112, 112, 112}.ToColor();
    engine::Color Action = engine::Color32{238, 238, 238}.ToColor();
    engine::Color ActionSuccess = engine::Color32{90, 177, 144}.ToColor();
    engine::Color ActionFailed = engine::Color32{238, 112, 112}.ToColor();  ///< A value that could not be stored.
    engine::Color Hotkey = engine::Color32{255, 255, 0}.ToColor();

    static void Describe(engine::TypeBuilder<ColorScheme>& type);
};

struct TextScheme {
    std::string UnselectedPrefix = " ";
    std::string SelectedPrefix = "  ";
    std::string DirectoryPostfix = " ▶▶";

    static void Describe(engine::TypeBuilder<TextScheme>& type);
};

/// The debug menu's configuration, found among the resources by its type. Without one the menu stays off.
class DMSettings : public engine::Asset {
public:
    Kestrom::InitializationMode InitializationMode = Kestrom::InitializationMode::BeforeSceneLoad;
    engine::Ref<engine::GuiSkin> Skin;
    bool UseHotkeys = true;
    ColorScheme Colors;
    TextScheme Text;
    Kestrom::CheatsFinder CheatsFinder;

    static void Describe(engine::TypeBuilder<DMSettings>& type);

    /// Searches anew each time.
    static engine::Ref<DMSettings> Find();
    /// The only one, or else the first that is not a set of defaults.
    static engine::Ref<DMSettings> Choose(const std::vector<engine::Ref<DMSettings>>& candidates);
    static bool CanInitialize(Kestrom::InitializationMode mode = Kestrom::InitializationMode::Manual);
};

}  // namespace Kestrom
