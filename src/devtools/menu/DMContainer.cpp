/*
 * Runs one menu by keeping the open branch and a stack of those opened before it. In each Tick the
 * input is polled, its key or hotkey goes to the open branch, and that branch is painted if it is
 * visible and due. Open pushes onto the stack and LeaveBranch pops from it; no other code here
 * changes the current branch.
 */
#include "devtools/menu/DMContainer.h"

#include "devtools/menu/DM.h"
#include "devtools/menu/DMDefaults.h"
#include "devtools/menu/DMSettings.h"

using namespace engine;

namespace Kestrom::Menu {

DMContainer::DMContainer(std::string_view name)
    : DMContainer(name, std::make_shared<DMDefaultInput>(), std::make_shared<DMDefaultRender>()) {}

DMContainer::DMContainer(std::string_view name, std::shared_ptr<IDMInput> input, std::shared_ptr<IDMRender> render)
    : Root(DMItem::Make<DMBranch>(nullptr, name)), Input(std::move(input)), Render(std::move(render)), current(Root) {
    // The branch is given this object's address, so the container has to stay where it is; it
    // cannot be copied.
    Root->SetContainer(this);
}

void DMContainer::Open(std::shared_ptr<DMBranch> branch) {
    if (!branch) throw ArgumentError("branch");
    // Opening the branch that is already open pushes nothing, so a single Back still leaves it.
    if (branch != current) openedBefore.push_back(current);
    current = branch;
    branch->SetContainer(this);
    branch->SendEvent(EventArgs::OpenBranch);
    branch->RequestRepaint();
    visible = true;
}

void DMContainer::Back() {
    // With an empty stack only the visibility changes: the branch stays current and gets no
    // CloseBranch event.
    if (openedBefore.empty()) visible = false;
    else LeaveBranch();
}

void DMContainer::Close() {
    while (!openedBefore.empty()) LeaveBranch();
    Repaint();
    visible = false;
}

void DMContainer::LeaveBranch() {
    // The branch hears of it last, so that its handlers can move through the menu themselves.
    const auto left = std::exchange(current, openedBefore.back());
    openedBefore.pop_back();
    Repaint();
    left->SendEvent(EventArgs::CloseBranch);
}

void DMContainer::Notify(DMItem& item, std::optional<Color> nameColor, std::optional<Color> valueColor) {
    DM::Notify(item, nameColor, valueColor);
}

void DMContainer::Tick() {
    // Input comes first, so that what a key changes is painted in the same frame.
    PollInput();
    // A copy, so that the renderer survives the tick even if an item's code exchanges Render.
    const auto render = Render;
    if (!render) return;
    if (auto* ticking = dynamic_cast<IDMRenderTick*>(render.get())) ticking->Tick(visible);
    if (visible && current->CanRepaint()) RepaintWith(*render);
}

void DMContainer::DrawGui() {
    if (const auto gui = std::dynamic_pointer_cast<IDMRenderGui>(Render)) gui->DrawGui(visible);
}

void DMContainer::PollInput() {
    if (const auto input = Input) {
        bool shift = false;
        if (const EventKey key = ReadKey(*input, shift); key != EventKey::None) SendKey(key, shift);
    }
    // Input is looked at afresh, since a callback run by the key above may have emptied it.
    if (!Input || !DM::Settings()->UseHotkeys) return;
    const KeyCode hotkey = Input->GetHotkey(visible);
    if (hotkey != KeyCode::None) current->SendEvent({EventTag::Hotkey, EventKey::None, hotkey});
}

EventKey DMContainer::ReadKey(IDMInput& input, bool& shift) {
    const float now = Time::UnscaledNow();
    const EventKey key = input.GetKey(visible, shift);
    // A key held from time 10 is reported at 10, again in the first frame after 10.75, and then at
    // intervals of just over 0.1 seconds. Letting go stores None, so the next press of the same
    // key counts as new and is reported without delay.
    const bool isNew = std::exchange(previousKey, key) != key;
    if (!isNew && now <= repeatTime) return EventKey::None;
    repeatTime = now + (isNew ? kRepeatDelay : kRepeatInterval);
    return key;
}

void DMContainer::SendKey(EventKey key, bool shift) {
    // The stack is left alone, so the menu comes back at the branch where it was hidden.
    if (key == EventKey::ToggleMenu) visible = !visible;
    current->SendEvent({EventTag::Input, key, KeyCode::None, shift});
}

void DMContainer::RepaintWith(IDMRender& render) {
    // Copies, since a getter may change the list or open another branch.
    const auto branch = current;
    for (const auto& item : DMItems(branch->GetItems())) item->SendEvent(EventArgs::Repaint);
    render.Repaint(*branch, branch->GetItems());
    // Comes last, so that requests the items made while refreshing are settled by this repaint and
    // do not cause another.
    branch->CompleteRepaint();
}

}  // namespace Kestrom::Menu
