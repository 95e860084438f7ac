/*
 * Searches type descriptions for members and compares types. A search walks from the type up
 * through its bases, filters by the flags and returns pointers into the descriptions, not copies.
 * A lookup by name takes the first match in that order, so a derived member hides a base member of
 * the same name.
 */
#include "core/reflection/Members.h"

using namespace engine;

namespace VelmoraCore::Reflection {
namespace {

bool Selects(BindingFlags flags, const MemberInfo& member, bool inherited) {
    using enum BindingFlags;
    // True if the flag's bit is already set. With Public and Static the flags are 24: adding 8
    // leaves 24, but adding 4 gives 28.
    const auto has = [flags](BindingFlags flag) { return (flags | flag) == flags; };
    if (!has(member.isStatic ? Static : Instance)) return false;
    if (!has(member.access == Access::Public ? Public : NonPublic)) return false;
    if (!inherited) return true;
    return !has(DeclaredOnly) && member.access != Access::Private && (!member.isStatic || has(FlattenHierarchy));
}

template <class Info>
std::vector<const Info*> Select(const Type& type, std::vector<Info> Type::Description::*members, BindingFlags flags) {
    std::vector<const Info*> selected;
    for (const Type* owner = &type; owner; owner = owner->Base()) {
        for (const Info& member : owner->Described().*members) {
            if (Selects(flags, member, owner != &type)) selected.push_back(&member);
        }
    }
    return selected;
}

template <class Info> const Info* Named(const std::vector<const Info*>& members, std::string_view name) {
    for (const Info* member : members) {
        if (member->name == name) return member;
    }
    return nullptr;
}

}  // namespace

std::vector<const MethodInfo*> GetMethods(const Type& type, BindingFlags flags) {
    return Select(type, &Type::Description::methods, flags);
}

std::vector<const PropertyInfo*> GetProperties(const Type& type, BindingFlags flags) {
    return Select(type, &Type::Description::properties, flags);
}

const PropertyInfo* GetProperty(const Type& type, std::string_view name, BindingFlags flags) {
    return Named(GetProperties(type, flags), name);
}

const FieldInfo* GetField(const Type& type, std::string_view name, BindingFlags flags) {
    return Named(Select(type, &Type::Description::fields, flags), name);
}

bool IsAssignable(const Type& from, const Type& to) {
    if (&to == &TypeOf<Value>()) return from.Kind() != TypeKind::Void;
    // A reference counts as the type it refers to, so a reference to a derived type fits a
    // reference to its base.
    const auto referent = [](const Type& type) { return type.Kind() == TypeKind::Reference ? type.Element() : &type; };
    return referent(from)->IsA(*referent(to));
}

// Keeps the low 32 bits of the address. On a 64-bit platform different types may share them, so
// equal hashes do not prove equal types.
std::int32_t HashOf(const Type& type) { return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(&type)); }

}  // namespace VelmoraCore::Reflection
