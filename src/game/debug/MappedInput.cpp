/*
 * Translates the player's debug actions into one menu key per call, and switches the default
 * control maps to match the menu's visibility.
 */
#include "game/debug/MappedInput.h"

#include "game/input/MappedConsts.h"

using namespace engine;
using Kestrom::Menu::EventKey;
namespace Action = MappedConsts::Action;

EventKey MappedInput::GetKey(bool isVisible, bool& shift) {
    shift = player->GetButton(Action::Modifier);
    // Repeated at each call, so the controls return on the first call after the menu closes.
    player->SetMapsEnabled(!isVisible, ControllerType::Keyboard, MappedConsts::Category::Default);
    player->SetMapsEnabled(!isVisible, ControllerType::Joystick, MappedConsts::Category::Default);

    // Tested before visibility, as this action must also open a hidden menu.
    if (player->GetButtonDown(Action::ActivateMenu)) return EventKey::ToggleMenu;
    if (!isVisible) return EventKey::None;
    // The first match wins: Left held with the modifier hides a simultaneous Up.
    if (shift && player->GetButton(Action::Left)) return EventKey::Left;
    if (shift && player->GetButton(Action::Right)) return EventKey::Right;
    if (player->GetButtonDown(Action::Left)) return EventKey::Left;
    if (player->GetButtonDown(Action::Right)) return EventKey::Right;
    if (player->GetButton(Action::Up)) return EventKey::Up;
    if (player->GetButton(Action::Down)) return EventKey::Down;
    if (player->GetButtonDown(Action::Back) || player->GetButtonDown(Action::Reset)) return EventKey::Back;
    return EventKey::None;
}
