/*
 * Implements the line that shows and edits a record of equal numbers, such as a vector or a
 * colour. An editable line owns a detached branch with one line for each component, and these
 * lines work through the record's own getter and setter, so no second copy of the record can go
 * stale. Stepping all components and formatting them both go through an array made by
 * `ComponentsOf`.
 */
#include "devtools/menu/DMStructs.h"

#include <bit>

#include "devtools/menu/DMBranch.h"
#include "devtools/menu/NumberText.h"

using namespace engine;

namespace Kestrom::Menu {
namespace {

/// After the components and before "Back".
constexpr int PresetsOrder = 253;

template <class... T> bool IsOneOf(const Type& type) { return ((&type == &TypeOf<T>()) || ...); }

/// Each of the records is nothing but its components, in order.
template <class Number, class TStruct> auto ComponentsOf(TStruct record) {
    // A `Vector3` of 12 bytes becomes three floats of 4. The cast compiles only if the sizes match
    // exactly, so a record with other members or mixed number types cannot be used here.
    return std::bit_cast<std::array<Number, sizeof(TStruct) / sizeof(Number)>>(record);
}

}  // namespace

// Shorter records share the four vector names, so read only the first `GetFieldsCount` of them.
const StructUtils::Names& StructUtils::GetFieldsNames(const Type& type) {
    return IsOneOf<Color>(type) ? ColorsFields : VectorFields;
}

int StructUtils::GetFieldsCount(const Type& type) {
    if (IsOneOf<Vector2, Vector2Int>(type)) return 2;
    if (IsOneOf<Vector3, Vector3Int>(type)) return 3;
    return IsOneOf<Vector4, Quaternion, Color>(type) ? 4 : 0;
}

const Type& StructUtils::GetFieldsType(const Type& type) {
    return IsOneOf<Vector2Int, Vector3Int>(type) ? TypeOf<int>() : TypeOf<float>();
}

template <class TStruct, class Line>
DMStruct<TStruct, Line>::DMStruct(DMBranch* parent, std::string_view path, std::function<TStruct()> getter,
                                  std::function<void(TStruct)> setter, int order)
    : DMValue<TStruct>(parent, path, getter, setter, order) {
    // Without a setter `_fieldsBranch` stays null, which the other methods take as the sign of a
    // read-only item.
    if (!setter) return;
    _fieldsBranch = this->MakeDetachedBranch();
    const Type& type = TypeOf<TStruct>();
    for (int i = 0; i < StructUtils::GetFieldsCount(type); ++i) {
        const auto read = [getter, i] { return StructFieldGetter(getter(), i); };
        const auto write = [getter, setter, i](Number component) {
            // Reads the record anew so the other components keep their present values: writing 5
            // to Y of (1, 2, 3) sets (1, 5, 3).
            TStruct record = getter();
            StructFieldSetter(record, i, component);
            setter(record);
        };
        _fields.push_back(_fieldsBranch->Add(StructUtils::GetFieldsNames(type)[i], read, write, i));
    }
    DMAction::AddBackLine(*_fieldsBranch);
}

template <class TStruct, class Line>
auto DMStruct<TStruct, Line>::StructFieldGetter(TStruct record, int fieldIndex) -> Number {
    return At(ComponentsOf<Number>(record), fieldIndex);
}

template <class TStruct, class Line>
void DMStruct<TStruct, Line>::StructFieldSetter(TStruct& record, int fieldIndex, Number value) {
    auto components = ComponentsOf<Number>(record);
    At(components, fieldIndex) = value;
    // Assigned last, so an index that `At` rejects leaves the record as it was.
    record = std::bit_cast<TStruct>(components);
}

template <class TStruct, class Line> void DMStruct<TStruct, Line>::AddPreset(std::string_view name, TStruct value) {
    if (!_fieldsBranch) return;
    // Made with the first preset, so a record without presets shows no empty "Presets" branch.
    if (!_presetsBranch) {
        _presetsBranch = _fieldsBranch->Add("Presets", "", PresetsOrder);
        DMAction::AddBackLine(*_presetsBranch);
    }
    // Holds copies of the setter and the value instead of `this`, so the callback does not rely on
    // the item being alive.
    const auto choose = [set = this->_setter, value](ActionEvent event) {
        set(value);
        DMAction::BackAction(event);
    };
    // The description is formatted once, here; a later change of format or precision does not
    // reach it.
    _presetsBranch->Add(name, choose, ValueToString(value));
}

// With Shift, `Navigate` is left out, so Left and Right reach the base class and step the
// components. Repaint, Reset and other events get there because `Navigate` returns false for them.
template <class TStruct, class Line> void DMStruct<TStruct, Line>::OnEvent(EventArgs event) {
    if (event.IsShift || !_fieldsBranch || !this->Navigate(event, _fieldsBranch)) DMValue<TStruct>::OnEvent(event);
}

template <class TStruct, class Line> std::string DMStruct<TStruct, Line>::ValueToString(TStruct value) const {
    std::string list;
    for (const Number component : ComponentsOf<Number>(value)) {
        if (!list.empty()) list += ", ";
        // The invariant format keeps a decimal comma from mixing with the commas between
        // components.
        list += NumberText(component, ComponentFormat(), VelmoraCore::Text::NumberFormat::Invariant());
    }
    return (std::is_same_v<TStruct, Color> ? "RGBA(" : "(") + list + ")";
}

// Moves each component by the same number of steps: (3, -1) of integers with 2 steps becomes (5,
// 1).
template <class TStruct, class Line> TStruct DMStruct<TStruct, Line>::MoveAll(TStruct value, int steps) const {
    auto components = ComponentsOf<Number>(value);
    for (Number& component : components) component = Move(component, steps);
    return std::bit_cast<TStruct>(components);
}

// The template's members are defined in this source, so a new record type needs a line here, and
// its `DMValue` needs one in DMValue.cpp.
template class DMStruct<Vector2, DMFloat>;
template class DMStruct<Vector3, DMFloat>;
template class DMStruct<Vector4, DMFloat>;
template class DMStruct<Quaternion, DMFloat>;
template class DMStruct<Color, DMFloat>;
template class DMStruct<Vector2Int, DMInt32>;
template class DMStruct<Vector3Int, DMInt32>;

}  // namespace Kestrom::Menu
