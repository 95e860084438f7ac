#pragma once

#include "devtools/menu/DMContainer.h"
#include "engine/input/InputPlayer.h"

/// Drives the debug menu from the input map's debug actions, and keeps the player's controls off while it shows.
class MappedInput final : public Kestrom::Menu::IDMInput {
public:
    explicit MappedInput(engine::Ref<engine::InputPlayer> inputPlayer) : player(inputPlayer) {}

    /// Up and Down repeat while held; Left and Right only with the modifier.
    Kestrom::Menu::EventKey GetKey(bool isVisible, bool& shift) override;

private:
    engine::Ref<engine::InputPlayer> player;
};
