#include "core/reflection/RawDelegate.h"

using namespace engine;

namespace VelmoraCore::Reflection {
namespace {

void* InstanceFor(const MemberInfo& member, const Value& instance) {
    return member.isStatic || !instance.Instance() ? nullptr : instance.AddressAs(*member.declaringType);
}

}  // namespace

const Type& Target::GetDeclaringType() const {
    if (!type) throw ArgumentError("Instance is null. Cannot infer type!");
    return *type;
}

Value ReflectiveCall::operator()(const Value& instance, std::span<const Value> args) const {
    if (!method && !field) throw MissingObjectError("The delegate is empty");
    if ((memberType == MemberType::Method) != (method != nullptr)) {
        throw InvalidCastError("A field cannot be called, nor a method read or written");
    }
    switch (memberType) {
        case MemberType::Getter: return field->Get(InstanceFor(*field, instance));
        case MemberType::Method: return method->Invoke(InstanceFor(*method, instance), args);
        case MemberType::Setter: field->Set(InstanceFor(*field, instance), At(args, 0));
    }
    return {};
}

}  // namespace VelmoraCore::Reflection
