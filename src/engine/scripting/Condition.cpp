/*
 * Reads a condition from data and tests it against the live value of a bound member or a global
 * float. `Holds` fetches the value and reduces it to a number, which `Accepts` compares; strings
 * are compared directly.
 */
#include "engine/scripting/Condition.h"

#include "engine/scripting/ScriptGlobals.h"
#include "engine/types/Data.h"

namespace engine {
namespace {

// Booleans count as 0 or 1, enums as their integer, and references as 1 when set and 0 when null.
double NumberIn(const Value& value) {
    if (value.Is<float>()) return value.Get<float>();
    if (value.Is<double>()) return value.Get<double>();
    const TypeKind kind = value.GetType()->Kind();
    if (kind == TypeKind::Reference) return value.Instance() != nullptr;
    if (kind != TypeKind::Bool && kind != TypeKind::Integer && kind != TypeKind::Enum) {
        throw InvalidCastError(value.GetType()->Name() + " is not a number");
    }
    return static_cast<double>(value.GetType()->ReadInteger(value.Address()));
}

}  // namespace

void Condition::Describe(TypeBuilder<Condition>& type) {
    type.Field("member", &Condition::member);
    type.Field("axis", &Condition::axis);
    type.Field("above", &Condition::above);
    type.Field("below", &Condition::below);
    type.ReadWith<Read>();
    type.CopyWhole();
}

void Condition::Read(const Data& data, Condition& condition) {
    // The short form: anything but an object is read as the member itself.
    if (!data.Raw().IsObject()) return data.Read(condition.member);
    data.ReadFields(condition, {"is", "global"});
    if (const auto name = data.Find("global")) {
        condition.global = ScriptGlobals::FindFloat(name->Text());
        if (!condition.global) name->Fail("there is no such global float");
    }
    // The expected value is parsed as the member's type, so the member must have been read first.
    if (const auto is = data.Find("is"); is && condition.member) {
        condition.is = is->ReadValue(condition.member.ValueType());
    }
}

bool Condition::Holds() const {
    // A global takes precedence over a member.
    if (global) return Accepts(*global);
    if (!member) return false;
    const Value value = member.Get();
    if (is.Is<std::string>()) return value.Get<std::string>() == is.Get<std::string>();
    return Accepts(axis ? value.Get<Vector3>()[*axis] : NumberIn(value));
}

// `is` outranks the bounds, which are exclusive: above 2 and below 5 accepts 3 but neither 2 nor
// 5. With none of them, any number but zero passes.
bool Condition::Accepts(double number) const {
    if (is) return number == NumberIn(is);
    if (above || below) return (!above || number > *above) && (!below || number < *below);
    return number != 0;
}

}  // namespace engine
