/*
 * Stores a value of a type known only at run time, either in the small local buffer or behind a
 * shared pointer, and checks every cast out of it. Create, CopyOf and Borrow choose the storage,
 * Instance and InstanceType look through references, and AddressAs and CheckedObject throw on a
 * mismatch.
 */
#include "engine/types/Value.h"

#include <fmt/core.h>

#include "engine/types/Type.h"

namespace engine {
namespace {

[[noreturn]] void ThrowBadCast(const Type* actual, const Type& wanted) {
    throw InvalidCastError(fmt::format("expected a {}, not {}", wanted.Name(), actual ? actual->Name() : "nothing"));
}

}  // namespace

Value Value::Borrow(const Type& type, void* target) {
    Value value(type);
    // Sharing ownership with an empty pointer gives one that returns the target but never deletes
    // it.
    value.shared = std::shared_ptr<void>(std::shared_ptr<void>(), target);
    return value;
}

Value Value::Create(const Type& type) {
    Value value(type);
    // Zero is the default of every plain kind but a record, whose members may have defaults of their own.
    const Type::Traits& traits = type.GetTraits();
    if (!traits.isPlain || traits.size > sizeof local || type.Kind() == TypeKind::Record) value.Adopt(type.Create());
    return value;
}

Value Value::CopyOf(const Type& type, const void* source) {
    const Type::Traits& traits = type.GetTraits();
    // A small plain record can skip Create here, as the copy below replaces its defaults anyway.
    Value value = traits.isPlain && traits.size <= sizeof local ? Value(type) : Create(type);
    type.Copy(value.Address(), source);
    return value;
}

// The type's own destroy function is the deleter, run when the last copy lets go.
void Value::Adopt(void* created) { shared = std::shared_ptr<void>(created, type->GetTraits().destroy); }

void* Value::Instance() const {
    if (!type) return nullptr;
    return type->Kind() == TypeKind::Reference ? static_cast<Handle*>(Address())->Resolve() : Address();
}

const Type* Value::InstanceType() const {
    void* instance = Instance();
    if (!instance) return nullptr;
    return &(type->Kind() == TypeKind::Reference ? type->Element() : type)->DynamicTypeOf(instance);
}

void* Value::AddressAs(const Type& wanted) const {
    if (type == &wanted) return Address();
    if (!type) ThrowBadCast(type, wanted);
    if (wanted.Kind() == TypeKind::Object && Instance()) return CheckedObject(wanted);
    if (wanted.Kind() == TypeKind::Reference && type->Kind() == TypeKind::Reference) {
        // Checks the object, yet returns the address of the reference, since that is what the
        // caller reads. A null reference passes.
        CheckedObject(*wanted.Element());
        return Address();
    }
    // Climbs from the run-time type to its bases. With no instance the loop is skipped and the
    // cast fails.
    for (const Type* base = InstanceType(); base; base = base->Base()) {
        if (base == &wanted) return Instance();
    }
    ThrowBadCast(type, wanted);
}

Object* Value::CheckedObject(const Type& wanted) const {
    // Other kinds must be stopped before the cast to Object. A value with no type passes and
    // yields null.
    if (type && type->Kind() != TypeKind::Reference && type->Kind() != TypeKind::Object) ThrowBadCast(type, wanted);
    auto* object = static_cast<Object*>(Instance());
    if (object && !wanted.GetTraits().accepts(object)) ThrowBadCast(&object->GetType(), wanted);
    return object;
}

}  // namespace engine
