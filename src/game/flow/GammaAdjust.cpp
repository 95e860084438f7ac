/*
 * Runs a two-page screen: one page changes the gamma with the horizontal axis, the other asks
 * whether to adjust again or go on. Each frame goes to one page, chosen by continueMenu. Input and
 * outside calls to Choose meet in the same path, which ends in ToggleMenu or FadeOut. Once FadeOut
 * sets interactionBlocked, frames and answers do nothing more.
 */
#include "game/flow/GammaAdjust.h"

#include <fmt/core.h>

#include "engine/assets/Scenes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/BuildIndex.h"
#include "game/flow/MenuInput.h"
#include "game/flow/MenuSounds.h"
#include "game/flow/SavingAndLoading.h"

using namespace engine;

namespace {

enum Page { Adjusting, Question };
enum Answer { AdjustAgain, GoOn };

constexpr float InputGain = 3;
constexpr float FadeTime = 3;

}  // namespace

void GammaAdjust::Describe(TypeBuilder<GammaAdjust>& type) {
    type.Field("tmp", &GammaAdjust::tmp);
    type.Field("menus", &GammaAdjust::menus);
    type.Field("options", &GammaAdjust::options);
    type.Field("fade", &GammaAdjust::fade);
    type.Method("ToggleMenu", &GammaAdjust::ToggleMenu);
    type.Method("Choose", &GammaAdjust::Choose);
    type.Method("FadeOut", &GammaAdjust::FadeOut);
}

void GammaAdjust::OnStart() {
    SavingAndLoading::ChangeGamma(0, *tmp, true);
    // Read before UpdateSelection first runs, because that overwrites the label's colour; a later
    // read could take the dimmed one for the full one.
    on = options[AdjustAgain]->color;
    off = on * 0.5f;
}

void GammaAdjust::OnFrame() {
    if (interactionBlocked) return;
    if (continueMenu) RunQuestion();
    else RunAdjusting();
}

void GammaAdjust::RunAdjusting() {
    // Scaled by frame time, so the rate does not depend on the frame rate: an axis held at 1 for
    // half a second passes 1.5 in all.
    SavingAndLoading::ChangeGamma(MenuInput::Horizontal() * InputGain * Time::Delta(), *tmp, false);
    if (!MenuInput::SelectDown()) return;
    MenuSounds::Choice(true);
    ToggleMenu(true);
}

void GammaAdjust::RunQuestion() {
    // The clamp lets a held direction come to rest: at GoOn, a step right gives 2, clamped back to
    // 1, so nothing changes and Select is looked at instead.
    if (const int next = Math::ClampInt(selection + MenuInput::StepRight(), AdjustAgain, GoOn); next != selection) {
        selection = next;
        UpdateSelection();
    } else if (MenuInput::SelectDown()) {
        Choose(selection);
    }
}

void GammaAdjust::Choose(int answer) {
    if (answer != AdjustAgain && answer != GoOn)
        throw ArgumentError(fmt::format("the question has no answer {}", answer));
    if (interactionBlocked) return;
    selection = answer;
    UpdateSelection();
    MenuSounds::Choice(answer == GoOn);
    if (answer == GoOn) FadeOut();
    else ToggleMenu(false);
}

void GammaAdjust::UpdateSelection() {
    for (const Answer answer : {AdjustAgain, GoOn}) options[answer]->color = selection == answer ? on : off;
}

void GammaAdjust::ToggleMenu(bool newValue) {
    continueMenu = newValue;
    menus[Adjusting]->SetActive(!continueMenu);
    menus[Question]->SetActive(continueMenu);
    UpdateSelection();
}

void GammaAdjust::FadeOut() {
    interactionBlocked = true;
    fade->SetActive(true);
    CallLater(FadeTime, [] { Scenes::Load(BuildIndex::Intro); });
}
