/*
 * Turns the keys that reach a menu line into calls: Right runs the callback if the item is enabled
 * and has one, while Left goes back even from a disabled item.
 */
#include "devtools/menu/DMAction.h"

#include <limits>

#include "devtools/menu/DM.h"
#include "devtools/menu/DMExtras.h"
#include "devtools/menu/DMSettings.h"

namespace Kestrom::Menu {

std::any ActionEvent::Data() const { return action.Data(); }

DMAction::DMAction(DMBranch* parent, std::string_view path, std::string description, Callback action, int order)
    : DMItem(parent, path, "", std::move(description), order), callback(std::move(action)) {}

// The highest possible order puts the line behind all items with a lower one; among equal orders
// the name decides.
void DMAction::AddBackLine(DMBranch& branch) { branch.Add("Back", &BackAction, "", std::numeric_limits<int>::max()); }

void DMAction::BackAction(ActionEvent event) {
    if (DMContainer* menu = event.Action().Container()) menu->Back();
}

void DMAction::OnEvent(EventArgs event) {
    if (event.IsKey(EventKey::Right) && IsEnabled() && callback) Run(event);
    if (event.IsKey(EventKey::Left)) BackAction(ActionEvent::Create(*this, event));
}

void DMAction::Run(EventArgs event) {
    DMExtras::RunOrNotifyFailure([&] { callback(ActionEvent::Create(*this, event)); });
    FlashName(DM::Settings()->Colors.ActionSuccess, true);
}

}  // namespace Kestrom::Menu
