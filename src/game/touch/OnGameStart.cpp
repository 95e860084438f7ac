/*
 * Keeps the cursor locked and steps the touch controls through their layouts. `JoystickToggle`
 * moves to the next joystick scheme, and `ContextButtonsToggle` has a temporary `ButtonLayout`
 * look up its pieces and advance to the next button layout. Both work out the present layout from
 * what is active or enabled in the scene, and write the new one's name to a label.
 */
#include "game/touch/OnGameStart.h"

#include "core/events/Updater.h"
#include "devtools/menu/CheatAttribute.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/TextLabel.h"
#include "game/touch/ContextButtons.h"
#include "game/touch/Followers.h"
#include "game/touch/PickupScriptV2.h"
#include "game/touch/SwipeDetector.h"

using namespace engine;

namespace {

// The schemes are the first children of "Touch Controller", in the order of their names.
constexpr int SchemeCount = 3, SchemeLabelChild = 8;
// The last name has no child object; it stands for all schemes being off.
constexpr std::array<const char*, SchemeCount + 1> SchemeNames = {"Regular Joystick", "Joystick w Region",
                                                                  "Tap to Move", "No Joystick"};

/// Where the sing button goes back to once it stops following the player.
constexpr Vector2 SingButtonHome{-388.5f, 370};

/// What the button layouts differ in. It is all looked up first, so that a scene that lacks a piece is left as it is.
class ButtonLayout {
public:
    /// Returns the name of the new layout.
    const char* Advance() const {
        // The order is a cycle: context buttons, then minimalist, then regular, then context
        // buttons again. The first two are known by their enabled component, and the regular one
        // by neither being enabled.
        if (controller.IsEnabled()) {
            Use(false, true);
            // `Use` has just switched all four buttons off. This one takes touches again but stays
            // invisible while it follows the player.
            singButton.interactable = true;
            // The markers stay on through the regular layout too, and go off on the step to
            // context buttons.
            ShowWorldMarkers(true);
            return "Minimalist UI";
        }
        if (taps.IsEnabled()) {
            Use(false, false);
            // `Use` must have disabled the follower first, or its next frame would move the button
            // back over the player.
            singButton.GetComponent<RectTransform>()->anchoredPosition = SingButtonHome;
            return "Regular Button Inputs";
        }
        Use(true, false);
        ShowWorldMarkers(false);
        return "Context Buttons";
    }

private:
    static TouchButton& Tagged(std::string_view tag) { return *VisibleButtonController::FindButton(tag); }

    static void ShowWorldMarkers(bool shown) {
        for (const Ref<SceneObject>& marker : SceneObject::FindAllWithTag("UIElement"))
            marker->GetComponent<MeshRenderer>()->SetEnabled(shown);
    }

    // Both flags false means the regular layout, the only one in which all four buttons are
    // switched on here. With context buttons they start hidden and the controller shows them as
    // needed.
    void Use(bool contextButtons, bool worldTaps) const {
        controller.SetEnabled(contextButtons);
        taps.SetEnabled(worldTaps);
        swipes.SetEnabled(worldTaps);
        follower.SetEnabled(worldTaps);
        for (const Ref<TouchButton>& button : buttons)
            button->visible = button->interactable = !contextButtons && !worldTaps;
    }

    // Members are initialised in the order they are declared, so `holder` must stay above what is
    // found through it, and `singButton` above `follower` and `buttons`.
    SceneObject& holder = *SceneObject::Find("TouchControls");
    VisibleButtonController& controller = *holder.GetComponent<VisibleButtonController>();
    PickupScriptV2& taps = *holder.GetComponentInChildren<PickupScriptV2>();
    SwipeDetector& swipes = *holder.GetComponentInChildren<SwipeDetector>();
    TouchButton& singButton = Tagged("ButtonL");
    FollowPlayer& follower = *singButton.GetComponent<FollowPlayer>();
    std::array<Ref<TouchButton>, 4> buttons = {&Tagged("ButtonA"), &Tagged("ButtonB"), &singButton, &Tagged("ButtonR")};
};

}  // namespace

void OnGameStart::Describe(TypeBuilder<OnGameStart>& type) {
    using Kestrom::CheatAttribute;
    type.Method("JoystickToggle", &OnGameStart::JoystickToggle).MarkNamed(CheatAttribute::For);
    type.Method("ContextButtonsToggle", &OnGameStart::ContextButtonsToggle).MarkNamed(CheatAttribute::For);
}

// Subscribing to the late frame event, rather than locking once, locks the cursor again whenever
// something has released it.
void OnGameStart::Init() { VelmoraCore::Utility::Updater::LateFrameEvent += &OnGameStart::LockCursor; }

void OnGameStart::LockCursor() { Screen::SetCursorLock(Screen::CursorLock::Locked); }

void OnGameStart::JoystickToggle() {
    const Transform& holder = SceneObject::Find("Touch Controller")->GetTransform();
    TextLabel& label = *holder.Child(SchemeLabelChild).GetComponent<TextLabel>();

    // Finds the first active scheme, or ends at `SchemeCount` if none is.
    int current = 0;
    while (current < SchemeCount && !holder.Child(current).Owner().IsActiveSelf()) ++current;
    // The fourth, empty state is part of the cycle. From child 2 the next is 3, which matches no
    // child and so turns all off; from 3 it wraps to 0.
    const int next = (current + 1) % CountOf(SchemeNames);
    for (int scheme = 0; scheme < SchemeCount; ++scheme) holder.Child(scheme).Owner().SetActive(scheme == next);
    label.text = SchemeNames[next];
}

void OnGameStart::ContextButtonsToggle() {
    TextLabel& label = *SceneObject::Find("DebugText")->GetComponent<TextLabel>();
    label.text = ButtonLayout().Advance();
}
