/*
 * Implements the items that show a value through a getter and change it through an optional
 * setter. A repaint reads the getter again, so changes made elsewhere appear. Input goes from
 * `OnEvent` through `ValueIncrement` or `ValueDecrement` to `ChangeValue`, which sets, shows and
 * saves the value, then flashes the result. The default is whatever the getter returned at
 * construction; storage is attached afterwards and may replace the value but not the default.
 */
#include "devtools/menu/DMValue.h"

#include <algorithm>
#include <cmath>

#include "core/reflection/Members.h"
#include "devtools/menu/DM.h"
#include "devtools/menu/DMSettings.h"
#include "devtools/menu/NumberText.h"

using namespace engine;
using namespace VelmoraCore;
using VelmoraCore::Text::NumberFormat;

namespace Kestrom::Menu {
namespace {

// Texts and enumeration values can be absent, and an absent one equals nothing.
template <class T> bool IsAbsent(const T&) { return false; }
bool IsAbsent(const std::optional<std::string>& text) { return !text; }
bool IsAbsent(const Value& value) { return !value; }

template <class T> bool Same(const T& a, const T& b) { return !IsAbsent(a) && a == b; }
// Enumeration values are equal if both type and number agree. An absent `a` stops the test before
// `NumberOf`, which throws for no value.
bool Same(const Value& a, const Value& b) {
    return a && a.GetType() == b.GetType() && EnumUtils::NumberOf(a) == EnumUtils::NumberOf(b);
}

}  // namespace

// The getter already runs here, so it must be callable when the item is made; an empty one throws.
// `_defaultValue` reads `_getter`, so `_getter` has to be declared before it in the class.
template <class T>
DMValue<T>::DMValue(DMBranch* parent, std::string_view path, Getter getter, Setter setter, int order)
    : DMItem(parent, path, "", "", order),
      _getter(std::move(getter)),
      _setter(std::move(setter)),
      _path(path),
      _defaultValue(_getter ? _getter() : throw ArgumentError("getter")) {}

template <class T> void DMValue<T>::SetStorage(std::shared_ptr<IDMStorage> storage) {
    if (!storage) throw MissingObjectError("storage");
    _storage = std::move(storage);
    if (!_setter) return;
    // The key is the full path given at construction, so a changed path no longer finds the old
    // value. The boxed default only supplies the type to look for.
    const engine::Value stored = _storage->Load(_path, Reflection::Box(_defaultValue).GetType());
    // Calls the setter directly, so loading neither saves nor flashes. The default stays, so Reset
    // undoes a loaded value too.
    if (stored) _setter(Reflection::Unbox<T>(stored));
}

template <class T> void DMValue<T>::OnEvent(EventArgs event) {
    // Handled before the checks below, so read-only and disabled items keep showing the current
    // value.
    if (event.Tag == EventTag::Repaint) return Refresh();
    if (event.Tag != EventTag::Input || !_setter || !IsEnabled()) return;
    switch (event.Key) {
        // Reset takes the same way as a step, so the default is saved as well.
        case EventKey::Reset: return ChangeValue(_defaultValue);
        case EventKey::Right: return ChangeValue(ValueIncrement(_getter(), event.IsShift));
        case EventKey::Left: return ChangeValue(ValueDecrement(_getter(), event.IsShift));
        default: return;
    }
}

template <class T> void DMValue<T>::Refresh() {
    const T current = _getter();
    const ColorScheme& colors = DM::Settings()->Colors;
    // An absent default equals nothing, so such an item keeps the changed colour even while its
    // value is absent.
    valueField.SetColor(Same(_defaultValue, current) ? colors.Value : colors.ValueFlash);
    valueField.Value = ValueToString(current);
}

template <class T> void DMValue<T>::ChangeValue(T value) {
    if (IsAbsent(value)) return;
    // The setter comes first: if it throws, nothing is shown or saved.
    _setter(value);
    valueField.Value = ValueToString(value);
    // An item without storage counts as kept, so it flashes success.
    const bool kept = !_storage || _storage->Save(_path, Reflection::Box(value));
    const ColorScheme& colors = DM::Settings()->Colors;
    FlashValue(kept ? colors.ActionSuccess : colors.ActionFailed, kept);
}

template <class T> std::shared_ptr<DMBranch> DMValue<T>::MakeDetachedBranch() const {
    const auto branch = Make<DMBranch>(nullptr, Name());
    // With no parent there is nothing to inherit a container from, so this item's container is
    // handed over. Without it, the branch's lines would take the menu as hidden and not navigate.
    branch->SetContainer(Container());
    return branch;
}

template <class T>
DMInteger<T>::DMInteger(DMBranch* parent, std::string_view path, std::function<T()> getter,
                        std::function<void(T)> setter, int order)
    : DMValue<T>(parent, path, std::move(getter), std::move(setter), order) {}

template <class T> std::string DMInteger<T>::ValueToString(T value) const {
    return NumberText(value, Format, NumberFormat::Current());
}

// Adding in unsigned 64 bits makes overflow wrap round, where signed overflow would be undefined.
// With a step of 1, 255 as `std::uint8_t` becomes 0 and 127 as `std::int8_t` becomes -128.
template <class T> T DMInteger<T>::ValueIncrement(T value, bool isShift) const {
    return static_cast<T>(static_cast<std::uint64_t>(value) + (isShift ? ShiftStep : Step));
}

// Wraps the other way: a `std::uint8_t` of 0 less 1 becomes 255.
template <class T> T DMInteger<T>::ValueDecrement(T value, bool isShift) const {
    return static_cast<T>(static_cast<std::uint64_t>(value) - (isShift ? ShiftStep : Step));
}

// The precision is also the index into the formats, so it is clamped to that table. Two decimals
// give a scale of 100; rounding guards against a power that comes out just below the whole number.
void DecimalGrid::SetPrecision(int decimals) {
    _precision = std::clamp(decimals, 0, CountOf(FloatUtils::Formats) - 1);
    _floatPointScale = static_cast<int>(std::lround(std::pow(10.0, _precision)));
}

// A chosen format changes only the text; steps still follow the precision.
std::string_view DecimalGrid::FormatOr(std::string_view chosen) const {
    return chosen.empty() ? FloatUtils::Formats[_precision] : chosen;
}

// Snaps to the grid, then moves by whole steps. At scale 100, 0.29999998 becomes 29.999998, plus
// 0.1 and floored 30, so one step up gives 0.31; without the tolerance it would floor to 29 and
// end at 0.30. A value between grid points snaps down first: 0.256 goes up to 0.26 and down to
// 0.24.
float DecimalGrid::Move(float value, int steps) const {
    constexpr float Tolerance = 0.1f;  // Of a step: 0.29999998 is meant as 0.30.
    const auto scale = static_cast<float>(_floatPointScale);
    return (std::floor(value * scale + Tolerance) + static_cast<float>(steps)) / scale;
}

DMFloat::DMFloat(DMBranch* parent, std::string_view path, Getter getter, Setter setter, int order)
    : DMValue(parent, path, std::move(getter), std::move(setter), order) {}

DMFloat& DMFloat::SetPrecision(int value) {
    grid.SetPrecision(value);
    return *this;
}

std::string DMFloat::ValueToString(float value) const {
    return NumberText(value, grid.FormatOr(Format), NumberFormat::Current());
}

// A step is one unit of the last decimal: at precision 2, a step of 5 moves the value by 0.05.
float DMFloat::ValueIncrement(float value, bool isShift) const { return grid.Move(value, isShift ? ShiftStep : Step); }
float DMFloat::ValueDecrement(float value, bool isShift) const {
    return grid.Move(value, isShift ? -ShiftStep : -Step);
}

DMBool::DMBool(DMBranch* parent, std::string_view path, Getter getter, Setter setter, int order)
    : DMValue(parent, path, std::move(getter), std::move(setter), order) {}

// Texts have no setter, so input leaves them alone and storage is not asked for a value.
DMString::DMString(DMBranch* parent, std::string_view path, Getter getter, int order)
    : DMValue(parent, path, std::move(getter), nullptr, order) {}

// The members are defined in this source, so an item of a new type fails to link until it is
// listed here.
template class DMValue<bool>;
template class DMValue<float>;
template class DMValue<std::optional<std::string>>;
template class DMValue<Value>;
template class DMValue<Vector2>;
template class DMValue<Vector3>;
template class DMValue<Vector4>;
template class DMValue<Quaternion>;
template class DMValue<Color>;
template class DMValue<Vector2Int>;
template class DMValue<Vector3Int>;
template class DMValue<std::int8_t>;
template class DMValue<std::int16_t>;
template class DMValue<std::int32_t>;
template class DMValue<std::int64_t>;
template class DMValue<std::uint8_t>;
template class DMValue<std::uint16_t>;
template class DMValue<std::uint32_t>;
template class DMValue<std::uint64_t>;

// Each integer type also needs its `DMValue` line above, for the base class.
template class DMInteger<std::int8_t>;
template class DMInteger<std::int16_t>;
template class DMInteger<std::int32_t>;
template class DMInteger<std::int64_t>;
template class DMInteger<std::uint8_t>;
template class DMInteger<std::uint16_t>;
template class DMInteger<std::uint32_t>;
template class DMInteger<std::uint64_t>;

}  // namespace Kestrom::Menu
