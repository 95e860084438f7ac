/*
 * Calls methods and reads or writes fields known only by their descriptions. The member type
 * chooses the operation, the variant must hold the matching kind of description, and the instance
 * is first turned into the address that the description expects.
 */
#include "core/reflection/RawDelegate.h"

using namespace engine;

namespace VelmoraCore::Reflection {
namespace {

void* InstanceFor(const MemberInfo& member, const Value& instance) {
    // The address is taken as the declaring type, because the member may belong to a base of the
    // object's type.
    return member.isStatic || !instance.Instance() ? nullptr : instance.AddressAs(*member.declaringType);
}

/// The member as the kind that the call needs.
template <class Info> const Info& As(const auto& memberInfo) {
    const Info* const* info = std::get_if<const Info*>(&memberInfo);
    if (!info) throw InvalidCastError("A field cannot be called, nor a method read or written");
    return **info;
}

}  // namespace

const Type& Target::GetDeclaringType() const {
    if (!type) throw ArgumentError("Instance is null. Cannot infer type!");
    return *type;
}

Value ReflectiveCall::operator()(const Value& instance, std::span<const Value> args) const {
    // Checked first, or an empty delegate would be reported as a member of the wrong kind.
    if (std::holds_alternative<std::monostate>(memberInfo)) throw MissingObjectError("The delegate is empty");
    if (memberType == MemberType::Method) {
        const MethodInfo& method = As<MethodInfo>(memberInfo);
        return method.Invoke(InstanceFor(method, instance), args);
    }
    const FieldInfo& field = As<FieldInfo>(memberInfo);
    switch (memberType) {
        case MemberType::Getter: return field.Get(InstanceFor(field, instance));
        case MemberType::Setter: field.Set(InstanceFor(field, instance), At(args, 0)); break;
        default: break;
    }
    return {};
}

}  // namespace VelmoraCore::Reflection
