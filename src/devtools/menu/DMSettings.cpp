/*
 * Describes the menu's settings to the type system under fixed field names, and chooses which
 * settings asset applies. `CanInitialize` uses `Find`, which loads all candidates and leaves the
 * choice to `Choose`.
 */
#include "devtools/menu/DMSettings.h"

using namespace engine;

namespace Kestrom {

void Describe(TypeBuilder<InitializationMode>& type) {
    using enum InitializationMode;
    type.Values({{"Manual", Manual}, {"BeforeSceneLoad", BeforeSceneLoad}, {"AfterSceneLoad", AfterSceneLoad}});
}

// A colour added to the struct needs its line here as well, or the type's description does not
// include it.
void ColorScheme::Describe(TypeBuilder<ColorScheme>& type) {
    type.Field("Background", &ColorScheme::Background);
    type.Field("Name", &ColorScheme::Name);
    type.Field("NameFlash", &ColorScheme::NameFlash);
    type.Field("Value", &ColorScheme::Value);
    type.Field("ValueFlash", &ColorScheme::ValueFlash);
    type.Field("Description", &ColorScheme::Description);
    type.Field("Action", &ColorScheme::Action);
    type.Field("ActionSuccess", &ColorScheme::ActionSuccess);
    type.Field("ActionFailed", &ColorScheme::ActionFailed);
    type.Field("Hotkey", &ColorScheme::Hotkey);
}

void TextScheme::Describe(TypeBuilder<TextScheme>& type) {
    type.Field("UnselectedPrefix", &TextScheme::UnselectedPrefix);
    type.Field("SelectedPrefix", &TextScheme::SelectedPrefix);
    type.Field("DirectoryPostfix", &TextScheme::DirectoryPostfix);
}

void DMSettings::Describe(TypeBuilder<DMSettings>& type) {
    type.Field("InitializationMode", &DMSettings::InitializationMode);
    type.Field("Skin", &DMSettings::Skin);
    type.Field("UseHotkeys", &DMSettings::UseHotkeys);
    type.Field("Colors", &DMSettings::Colors);
    type.Field("Text", &DMSettings::Text);
    type.Field("CheatsFinder", &DMSettings::CheatsFinder);
}

Ref<DMSettings> DMSettings::Find() { return Choose(Resources::LoadAll<DMSettings>()); }

// A single candidate is taken whatever its name. Given "DM Defaults" and "Game", the result is
// "Game" in either order. Several candidates that all contain "DM Defaults" give null, as does an
// empty list.
Ref<DMSettings> DMSettings::Choose(const std::vector<Ref<DMSettings>>& candidates) {
    for (const Ref<DMSettings>& settings : candidates) {
        if (candidates.size() == 1 || settings->Name().find("DM Defaults") == std::string::npos) return settings;
    }
    return {};
}

// False for every mode, `Manual` included, when no settings are found.
bool DMSettings::CanInitialize(Kestrom::InitializationMode mode) {
    const Ref<DMSettings> settings = Find();
    return settings && settings->InitializationMode == mode;
}

}  // namespace Kestrom
