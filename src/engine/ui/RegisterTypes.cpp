/*
 * Adds the UI's assets and components to the type registry, along with a `Ui` namespace that
 * exposes whether there is a touch screen.
 */
#include "engine/ui/RegisterTypes.h"

#include "engine/input/Input.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Fader.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/MemberLink.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Add<Font, Sprite, GuiSkin>();
    registry.Add<Canvas, RectTransform, Image, TextLabel, Button, Slider, Toggle, Fader, MemberLink>();
    // `OnScreenControl` is abstract and is not added itself; both types name it as their base in
    // `Describe`.
    registry.Add<TouchButton, TouchJoystick>();
    registry.AddNamespace("Ui",
                          [](TypeBuilder<void>& type) { type.Property("HasTouchScreen", &Input::HasTouchScreen); });
}

}  // namespace engine
