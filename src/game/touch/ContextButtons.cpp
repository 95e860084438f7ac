/*
 * Shows and hides the four touch buttons according to what the player can do where she stands.
 * `VisibleButtonController` finds the buttons by tag, hides them at the start and owns the
 * switching. Each `ButtonVisibleOnTriggerEnter` volume tells it which button to show on every stay
 * event and hides that button again on exit, while `CheckForPickups` sets B from what lies around
 * the player. Nobody counts the requests, so for a shared button the last call wins.
 */
#include "game/touch/ContextButtons.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/OnScreenControls.h"
#include "game/player/PlayerController.h"
#include "game/puzzles/SpinningPuzzles.h"

using namespace engine;
using enum ButtonVisibleOnTriggerEnter::InteractableType;

namespace {

constexpr float PickupRange = 20;

// Needs a `PlayerController` on the collider's own object, so callers check `Answers` first.
bool CanFly(const Collider& player) { return player.GetComponent<PlayerController>()->enableJump; }
// True only between the two marks: the ready object is found and the lit one is not yet.
bool SunAwaitsSong() { return SceneObject::Find("SUN IS READY") && !SceneObject::Find("SUN IS ON"); }

}  // namespace

void VisibleButtonController::Describe(TypeBuilder<VisibleButtonController>& type) {
    type.Method("CheckForPickups", &VisibleButtonController::CheckForPickups);
}

Ref<TouchButton> VisibleButtonController::FindButton(std::string_view tag) {
    return SceneObject::FindWithTag(tag)->GetComponent<TouchButton>();
}

void VisibleButtonController::OnStart() {
    player = SceneObject::FindWithTag("Player");
    ButtonA = FindButton("ButtonA");
    ButtonB = FindButton("ButtonB");
    ButtonL = FindButton("ButtonL");
    ButtonR = FindButton("ButtonR");
    for (const char button : {'A', 'B', 'L', 'R'}) SetButtonVisible(button, false);
}

void VisibleButtonController::SetButtonVisible(char button, bool visible) {
    // Any other letter matches no pair and changes nothing.
    for (const auto& [letter, control] : {std::pair{'A', ButtonA}, {'B', ButtonB}, {'L', ButtonL}, {'R', ButtonR}}) {
        if (letter == button) control->visible = control->interactable = visible;
    }
}

void VisibleButtonController::CheckForPickups() {
    // Five slots are plenty, as only whether the count is above zero matters.
    std::array<Ref<Collider>, 5> found;
    const Vector3 centre = player->GetTransform().Position();
    SetButtonVisible('B', Physics::OverlapSphere(centre, PickupRange, found, LayerMask::Named({"Pickup"})) > 0);
}

void Describe(TypeBuilder<ButtonVisibleOnTriggerEnter::InteractableType>& type) {
    type.Values({{"SpinningStatue", SpinningStatue},
                 {"Cube", Cube},
                 {"Sun", Sun},
                 {"LightPost", LightPost},
                 {"JumpZone", JumpZone},
                 {"Song", Song}});
}

void ButtonVisibleOnTriggerEnter::Describe(TypeBuilder<ButtonVisibleOnTriggerEnter>& builder) {
    builder.Field("type", &ButtonVisibleOnTriggerEnter::type);
    builder.Field("isActive", &ButtonVisibleOnTriggerEnter::isActive);
}

void ButtonVisibleOnTriggerEnter::OnStart() {
    // Without the holder `vbc` stays null, and `Answers` then turns every event away.
    if (const Ref<SceneObject> holder = SceneObject::Find("TouchControls"))
        vbc = holder->GetComponent<VisibleButtonController>();
}

void ButtonVisibleOnTriggerEnter::OnTriggerEnter(Collider& other) {
    // Runs the stay logic at once, so that the button does not wait for the next stay event. A
    // player who cannot jump yet is left to that event.
    if (Answers(other) && (type != JumpZone || CanFly(other))) OnTriggerStay(other);
}

void ButtonVisibleOnTriggerEnter::OnTriggerStay(Collider& other) {
    // The state is read anew each time, so the button follows a statue that is fixed or speeds up
    // while the player stands beside it.
    if (!Answers(other)) return;
    switch (type) {
        case SpinningStatue:
            // A loose statue can be lifted with B. A kinematic one can be sung to with L until it
            // reaches its top speed: at speed 2 of 5 L shows, at 5 it hides.
            return IsLoose() ? vbc->SetButtonVisible('B', true) : vbc->SetButtonVisible('L', CanSpinFaster());
        case Cube: return vbc->SetButtonVisible('B', IsLoose());
        case Sun: return vbc->SetButtonVisible('L', SunAwaitsSong());
        case LightPost: return vbc->SetButtonVisible('A', true);
        case JumpZone: return vbc->SetButtonVisible('R', CanFly(other));
        case Song: return vbc->SetButtonVisible('L', true);
    }
}

void ButtonVisibleOnTriggerEnter::OnTriggerExit(Collider& other) {
    if (!Answers(other)) return;
    if (type == LightPost) vbc->SetButtonVisible('A', false);
    // A statue may have shown either B or L during the visit, so leaving it clears both.
    if (type == SpinningStatue || type == Cube) vbc->SetButtonVisible('B', false);
    if (type == SpinningStatue || type == Sun || type == Song) vbc->SetButtonVisible('L', false);
    if (type == JumpZone) vbc->SetButtonVisible('R', false);
}

bool ButtonVisibleOnTriggerEnter::Answers(const Collider& other) const {
    // A disabled controller also blocks the exit event, so the volumes cannot hide buttons that
    // another layout is showing.
    return vbc && vbc->IsActiveAndEnabled() && other.Owner().HasTag("Player");
}

bool ButtonVisibleOnTriggerEnter::IsLoose() const { return !GetComponent<Rigidbody>()->IsKinematic(); }

bool ButtonVisibleOnTriggerEnter::CanSpinFaster() const {
    const SpinningObject& statue = *GetComponentInChildren<SpinningObject>();
    return statue.speed < statue.maxSpeed;
}
