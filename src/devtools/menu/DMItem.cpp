/*
 * Implements what the lines of the menu tree share: their place in the tree, their columns and how
 * they ask to be redrawn. The constructor only finds the parent; `JoinParent` then lists the item
 * there. Changing a text or a colour asks the parent to repaint, while a new name or order makes
 * it sort again. Container, data and the enabled state are looked up through the parents on each
 * call, so a change higher up takes effect at once.
 */
#include "devtools/menu/DMItem.h"

#include "devtools/menu/DM.h"
#include "devtools/menu/DMSettings.h"

using namespace engine;

namespace Kestrom::Menu {

// The path "A/B/C" gives the name "C" and a parent found or made at "A/B". The colours are read
// from the settings, so these must be loaded before any item is made.
DMItem::DMItem(DMBranch* parent, std::string_view path, std::string value, std::string description, int order)
    : nameField(std::string(GetPathName(path)), DM::Settings()->Colors.Name),
      valueField(std::move(value), DM::Settings()->Colors.Value),
      descriptionField(std::move(description), DM::Settings()->Colors.Description),
      sortOrder(order) {
    if (parent) parentBranch = parent->Get(GetPathDirectory(path), true);
}

// Cannot be part of the constructor: `shared_from_this` throws until a shared pointer owns the
// item.
void DMItem::JoinParent() {
    if (const auto parent = Parent()) parent->Insert(shared_from_this());
}

// The result is a view into `path` and is valid only as long as that text. "A/B" gives "B", and a
// path without a slash is returned whole.
std::string_view DMItem::GetPathName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == path.npos ? path : path.substr(slash + 1);
}

std::string_view DMItem::GetPathDirectory(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == path.npos ? "" : path.substr(0, slash);
}

void DMItem::SetName(std::string name) {
    nameField.Value = std::move(name);
    ResortParent();
}

void DMItem::SetOrder(int order) {
    sortOrder = order;
    ResortParent();
}

void DMItem::SetValue(std::string value) {
    valueField.Value = std::move(value);
    RepaintParent();
}

void DMItem::SetDescription(std::string description) {
    descriptionField.Value = std::move(description);
    RepaintParent();
}

void DMItem::SetNameColor(Color color) {
    nameField.SetColor(color);
    RepaintParent();
}

void DMItem::SetValueColor(Color color) {
    valueField.SetColor(color);
    RepaintParent();
}

void DMItem::SetDescriptionColor(Color color) {
    descriptionField.SetColor(color);
    RepaintParent();
}

void DMItem::RepaintParent() const {
    if (const auto parent = Parent()) parent->RequestRepaint();
}

void DMItem::ResortParent() const {
    if (const auto parent = Parent()) parent->Resort();
}

void DMItem::FlashName(Color color, bool notify) {
    Flash(nameField, color);
    if (notify && !IsMenuShown()) DM::Notify(*this);
}

void DMItem::FlashValue(Color color, bool notify) {
    Flash(valueField, color);
    // The colour is read after the flash has begun, so the notice takes the flash colour and not
    // the usual one.
    if (notify && !IsMenuShown()) DM::Notify(*this, {}, ValueColor());
}

void DMItem::Flash(Field<std::string>& field, Color color) const {
    field.Flash(color);
    // The colour fades with time, so one repaint is not enough; the request covers the whole fade.
    if (const auto parent = Parent()) parent->RequestRepaint(kFlashDuration);
}

DMContainer* DMItem::Container() const {
    const auto parent = Parent();
    return container || !parent ? container : parent->Container();
}

std::any DMItem::Data() const {
    const auto parent = Parent();
    return data.has_value() || !parent ? data : parent->Data();
}

bool DMItem::IsEnabled() const {
    // The parent is asked first, so under a disabled ancestor the item's own callback does not
    // run.
    if (const auto parent = Parent(); parent && !parent->IsEnabled()) return false;
    return enabledCallback ? enabledCallback() : enabled;
}

bool DMItem::IsMenuShown() const { return Container() && Container()->IsVisible(); }

// Left and Right count as handled even when the menu is hidden or the item is disabled. Otherwise
// a caller such as `DMStruct` would take the key as a change of value.
bool DMItem::Navigate(EventArgs event, const std::shared_ptr<DMBranch>& branch) const {
    if (event.IsKey(EventKey::Left)) {
        if (IsMenuShown()) Container()->Back();
        return true;
    }
    if (!event.IsKey(EventKey::Right)) return false;
    if (IsMenuShown() && IsEnabled()) Container()->Open(branch);
    return true;
}

void DMItem::SendEvent(EventArgs event) {
    const auto alive = shared_from_this();  // A callback may clear the branch that lists this item.
    OnEvent(event);
}

std::string DMItem::ToString() const {
    std::string text = "Item " + Name();
    if (!Value().empty()) text += ", Value: " + Value();
    if (!Description().empty()) text += ", Desc: " + Description();
    return text;
}

}  // namespace Kestrom::Menu
