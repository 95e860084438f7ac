/*
 * Converts between enumeration values and their integers by means of the engine's type
 * descriptions, and builds a menu item on top. An item for a flags enumeration that can be set
 * gets a branch with one switch for each member, and each switch reads and writes the whole value
 * through the item's getter and setter. Other enumerations are handled as plain values, with
 * NextEnum and PrevEnum giving the neighbours.
 */
#include "devtools/menu/DMEnum.h"

#include <algorithm>

#include "devtools/menu/DMBranch.h"

using namespace engine;
using namespace VelmoraCore;

namespace Kestrom::Menu {

bool EnumUtils::TryParse(const Type& enumType, std::string_view text, Value& result) {
    // Cleared first, so that a failed parse leaves an empty value and not the caller's old one.
    result = {};
    if (enumType.Kind() != TypeKind::Enum) return false;
    const auto number = Reflection::ParseEnum(enumType, text, Reflection::LetterCase::Matters);
    if (number) result = FromNumber(enumType, *number);
    return number.has_value();
}

Value EnumUtils::FromNumber(const Type& enumType, std::int64_t number) {
    const Value value = Value::Create(enumType);
    enumType.WriteInteger(value.Address(), number);
    return value;
}

std::int64_t EnumUtils::NumberOf(const Value& value) {
    if (!value) throw MissingObjectError("There is no enumeration value");
    if (value.GetType()->Kind() != TypeKind::Enum)
        throw InvalidCastError(value.GetType()->Name() + " is no enumeration");
    return value.GetType()->ReadInteger(value.Address());
}

using EnumUtils::FromNumber, EnumUtils::NumberOf;

DMEnum::DMEnum(DMBranch* parent, std::string_view path, Getter getter, Setter setter, int order)
    : DMValue(parent, path, std::move(getter), std::move(setter), order) {
    // The base class has filled these fields by now. A value that is read-only, missing or not
    // made of flags gets no branch, and _flagBranch stays null, which the other methods test.
    if (!_setter || !_defaultValue || !_defaultValue.GetType()->Described().isFlags) return;
    _flagBranch = MakeDetachedBranch();
    AddFlagLines(*_defaultValue.GetType());
    DMAction::AddBackLine(*_flagBranch);
}

void DMEnum::AddFlagLines(const Type& flags) {
    std::vector<Enumerator> members = flags.Enumerators();
    // Compared as unsigned, so a member with the top bit set, negative as a signed number, comes
    // last and not first.
    std::ranges::stable_sort(members, {},
                             [](const Enumerator& flag) { return static_cast<std::uint64_t>(flag.value); });
    for (int i = 0; i < CountOf(members); ++i) {
        const std::int64_t bits = members[i].value;
        const auto isSet = [get = _getter, bits] { return (NumberOf(get()) & bits) != 0; };
        // The switch's own argument is ignored, and the bit is flipped in the value as it is now:
        // from 5, the flag 1 gives 4 and the flag 2 gives 7. The lambdas copy the getter and
        // setter but refer to the type, which must outlive them.
        const auto flip = [get = _getter, set = _setter, &flags, bits](bool) {
            set(FromNumber(flags, NumberOf(get()) ^ bits));
        };
        // The index serves as the order, which keeps the sequence by value and, without gaps,
        // draws no rule between the flags.
        _flagBranch->Add(members[i].name, isSet, flip, i);
    }
}

void DMEnum::OnEvent(EventArgs event) {
    // DMValue sees only the events that Navigate does not use for the branch.
    if (!_flagBranch || !Navigate(event, _flagBranch)) DMValue::OnEvent(event);
}

std::string DMEnum::ValueToString(engine::Value value) const {
    // The value is tested before NumberOf, which throws on an empty one.
    return _flagBranch && value && NumberOf(value) == 0 ? "None" : Reflection::ValueText(value);
}

engine::Value DMEnum::NextEnum(const engine::Value& value) {
    const std::int64_t number = NumberOf(value), last = CountOf(value.GetType()->Enumerators()) - 1;
    // Wraps at the end: with three members numbered 0 to 2, 1 leads to 2 and 2 back to 0.
    return FromNumber(*value.GetType(), number < last ? number + 1 : 0);
}

engine::Value DMEnum::PrevEnum(const engine::Value& value) {
    const std::int64_t number = NumberOf(value), last = CountOf(value.GetType()->Enumerators()) - 1;
    return FromNumber(*value.GetType(), number > 0 ? number - 1 : last);
}

}  // namespace Kestrom::Menu
