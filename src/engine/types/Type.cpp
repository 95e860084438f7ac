/*
 * Holds the runtime descriptions of types and the operations that work through them: lookup by
 * name, creation, copying, integer access and calls. Make registers one Type per type id, and its
 * members are filled in by `describe` the first time Described is called. The builder functions at
 * the end append to that description, while lookups and copies read it and follow the base chain.
 * Since there is one Type per id, types are compared by address.
 */
#include "engine/types/Type.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

/// Never freed: types are asked for during static destruction too.
std::unordered_map<std::type_index, Type*>& TypesById() {
    static auto& types = *new std::unordered_map<std::type_index, Type*>;
    return types;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is never scanned again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

/// "A.B<C.D>.E<F>" gives "E".
std::string PlainName(std::string_view fullName) {
    std::string name;
    int depth = 0;
    for (const char letter : fullName) {
        if (letter == '<') ++depth;
        // Letters count only at depth 0, and a dot there starts the name over. Raising the depth
        // before this test and lowering it after keeps both brackets out of the name.
        if (depth == 0) name = letter == '.' ? "" : name + letter;
        if (letter == '>') --depth;
    }
    return name;
}

// Searches from the type itself towards its bases, so a derived member hides a base member that
// also matches. Within one type the first declared wins. The result points into the description's
// vector.
template <class Info, class Predicate>
const Info* FindMember(const Type* type, std::vector<Info> Type::Description::*members, Predicate matches) {
    for (; type; type = type->Base()) {
        for (const Info& member : type->Described().*members) {
            if (matches(member)) return &member;
        }
    }
    return nullptr;
}

void CopyContainer(const Type& type, void* to, void* from) {
    const Type::Traits& traits = type.GetTraits();
    const Type& element = *type.Element();
    if (type.Kind() == TypeKind::Map) {
        // Map entries have no position to pair up, so the target is emptied and each element is
        // copied into the entry made for its key.
        traits.reset(to, 0);
        type.ForEachElement(from,
                            [&](std::string_view key, void* item) { element.Copy(traits.insert(to, key), item); });
        return;
    }
    // The elements of a packed list of bools have no address of their own to keep.
    std::vector<Value> items;
    type.ForEachElement(from, [&](std::string_view, void* item) {
        const bool packed = element.Kind() == TypeKind::Bool;
        items.push_back(packed ? Value::Of(*static_cast<bool*>(item)) : Value::Borrow(element, item));
    });
    if (type.Kind() == TypeKind::Owned) {
        traits.reset(to, 0);
        // The target gets a new object of the source's real type, since the declared element may
        // be just a base of it. An empty source leaves the target empty.
        if (!items.empty()) traits.adopt(to, element.DynamicTypeOf(items[0].Address()).Create());
    } else {
        traits.reset(to, items.size());
    }
    // The second walk pairs target elements with `items` by position, so both walks must visit in
    // the same order. Three source items have made three target elements by now, and each is
    // overwritten in turn.
    auto source = items.begin();
    type.ForEachElement(
        to, [&](std::string_view, void* item) { element.DynamicTypeOf(item).Copy(item, source++->Address()); });
}

// Copies the base's members first, then fields, then properties. Properties go through their
// getter and setter, so a setter runs when the fields of its own type are already copied. A
// property lacking either accessor is skipped.
void CopyMembers(const Type& type, void* to, void* from) {
    if (type.Base()) CopyMembers(*type.Base(), to, from);
    for (const FieldInfo& field : type.Fields()) {
        if (field.serialized && !field.isStatic) field.type->Copy(field.Address(to), field.Address(from));
    }
    for (const PropertyInfo& property : type.Properties()) {
        if (property.getter && property.setter && !property.isStatic) property.Set(to, property.Get(from));
    }
}

// Widens according to the sign: the byte 0xFF gives -1 when signed and 255 when not. The copy by
// bytes puts no demand on the address's alignment.
template <class Signed> std::int64_t LoadInteger(const void* address, bool isSigned) {
    Signed value;
    std::memcpy(&value, address, sizeof value);
    return isSigned ? value : static_cast<std::int64_t>(static_cast<std::make_unsigned_t<Signed>>(value));
}

void RequireInstance(const MemberInfo& member, const void* instance) {
    if (!instance && !member.isStatic) throw ArgumentError(fmt::format("{} needs an instance", member.name));
}

}  // namespace

Type& Type::Make(const Traits& traits) {
    Type*& type = TypesById()[*traits.id];
    // Only the first call for an id stores its traits; later calls get the existing Type and their
    // argument is ignored.
    if (!type) {
        type = new Type;
        type->traits = traits;
        type->fullName = NameOf(*traits.id);
        type->name = PlainName(type->fullName);
    }
    return *type;
}

const Type* Type::Of(const std::type_info& id) {
    const auto found = TypesById().find(id);
    return found == TypesById().end() ? nullptr : found->second;
}

std::string Type::NameOf(const std::type_info& id) {
    if (id == typeid(std::string)) return "string";
    // `__cxa_demangle` returns memory from malloc, hence the deleter. It gives null on failure,
    // and the raw name is used then.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(id.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    std::string text = demangled ? demangled.get() : id.name();
    // Must come before the next replacement, which would turn the "::" in this pattern into a dot
    // and keep it from matching.
    ReplaceAll(text, "(anonymous namespace)::", "");
    ReplaceAll(text, "::", ".");
    return text;
}

const Type::Description& Type::Described() const {
    if (!isDescribed) {
        // Set before `describe` runs, so that a type whose description leads back to itself gets
        // the part filled in so far and does not recurse without end.
        isDescribed = true;
        if (traits.describe) traits.describe(const_cast<Type&>(*this));
    }
    return description;
}

const FieldInfo* Type::FindField(std::string_view member) const {
    return FindMember(this, &Description::fields, [&](const FieldInfo& field) { return field.name == member; });
}

const PropertyInfo* Type::FindProperty(std::string_view member) const {
    return FindMember(this, &Description::properties, [&](const PropertyInfo& info) { return info.name == member; });
}

const MethodInfo* Type::FindMethod(std::string_view member, std::optional<std::size_t> parameterCount) const {
    return FindMember(this, &Description::methods, [&](const MethodInfo& method) {
        // Without a count the first method of that name is taken, whatever its parameters.
        return method.name == member && (!parameterCount || method.parameters.size() == *parameterCount);
    });
}

const Enumerator* Type::FindEnumerator(std::string_view member) const {
    return FindMember(this, &Description::enumerators, [&](const Enumerator& entry) { return entry.name == member; });
}

const Enumerator* Type::FindEnumerator(std::int64_t value) const {
    return FindMember(this, &Description::enumerators, [&](const Enumerator& entry) { return entry.value == value; });
}

bool Type::IsA(const Type& other) const { return this == &other || (Base() && Base()->IsA(other)); }

const Type& Type::DynamicTypeOf(void* address) const {
    // Falls back to the declared type when the real one has not been registered by Make, so the
    // answer can be less exact than the object.
    const Type* actual = traits.dynamicId ? Of(traits.dynamicId(address)) : nullptr;
    return actual ? *actual : *this;
}

void* Type::Create() const {
    if (!traits.create) throw ArgumentError(fmt::format("a {} cannot be created", name));
    void* created = traits.create();
    // The Object constructor can only record Object itself as the type, so the real one is put in
    // here. The cast from `void*` relies on Object being the first base.
    if (Kind() == TypeKind::Object) static_cast<Object*>(created)->type = this;
    return created;
}

void Type::Copy(void* to, const void* from) const {
    if (to == from) return;
    Described();  // It may supply `assign`.
    // The order matters: plain bytes first, then a whole assignment, then element by element, and
    // member by member for what is left.
    if (traits.isPlain) std::memcpy(to, from, traits.size);
    else if (traits.assign) traits.assign(to, from);
    else if (traits.visit) CopyContainer(*this, to, const_cast<void*>(from));
    else CopyMembers(*this, to, const_cast<void*>(from));
}

std::int64_t Type::ReadInteger(const void* address) const {
    switch (traits.size) {
        case 1: return LoadInteger<std::int8_t>(address, traits.isSigned);
        case 2: return LoadInteger<std::int16_t>(address, traits.isSigned);
        case 4: return LoadInteger<std::int32_t>(address, traits.isSigned);
        default: return LoadInteger<std::int64_t>(address, traits.isSigned);
    }
}

void Type::WriteInteger(void* address, std::int64_t value) const {
    static_assert(std::endian::native == std::endian::little);
    // Without this, 256 would store its low byte, 0, and read back as false.
    if (Kind() == TypeKind::Bool) value = value != 0;
    // On a little-endian machine the low bytes come first, so a narrow target keeps the low part:
    // 300 written to one byte leaves 44.
    std::memcpy(address, &value, std::min(traits.size, sizeof value));
}

Value FieldInfo::Get(void* instance) const {
    RequireInstance(*this, instance);
    return Value::CopyOf(*type, Address(instance));
}

void FieldInfo::Set(void* instance, const Value& value) const {
    RequireInstance(*this, instance);
    type->Copy(Address(instance), value.AddressAs(*type));
}

Value MethodInfo::Invoke(void* instance, std::span<const Value> arguments) const {
    RequireInstance(*this, instance);
    // The thunk indexes the arguments by the method's own parameter list and checks no bounds, so
    // the count has to match before it runs.
    if (arguments.size() != parameters.size()) {
        throw ArgumentError(fmt::format("{} takes {} arguments, not {}", name, parameters.size(), arguments.size()));
    }
    return thunk(*this, instance, arguments.data());
}

Value PropertyInfo::Get(void* instance) const {
    if (!getter) throw ArgumentError(fmt::format("{} cannot be read", name));
    return getter->Invoke(instance);
}

void PropertyInfo::Set(void* instance, const Value& value) const {
    if (!setter) throw ArgumentError(fmt::format("{} cannot be set", name));
    setter->Invoke(instance, {&value, 1});
}

FieldInfo& TypeBuilderBase::AddField(std::string_view name, const Type& type, std::ptrdiff_t offset,
                                     void* staticAddress) {
    const MemberInfo member{.name = std::string(name), .declaringType = &described, .isStatic = !!staticAddress};
    // The reference lasts only until the next field is added, as the vector may move its elements.
    // Refine a field before describing another.
    return description.fields.emplace_back(FieldInfo{member, &type, offset, staticAddress});
}

MethodInfo TypeBuilderBase::MakeMethod(std::string_view name, const Callable& callable) const {
    MethodInfo method{{.name = std::string(name), .declaringType = &described, .isStatic = callable.isStatic}};
    method.returnType = callable.types[0];
    // `types` holds the result, then the parameters, then null: for `int(float)` it is int, float,
    // null, which gives one parameter.
    for (const Type* const* type = callable.types + 1; *type; ++type) method.parameters.push_back(*type);
    // Stores the pointer as raw bytes, which must fit the 16 of `function`. The thunk copies them
    // back into a pointer of the exact type before calling.
    std::memcpy(method.function.data(), callable.function, callable.size);
    method.functionType = callable.id;
    method.thunk = callable.thunk;
    return method;
}

MethodInfo& TypeBuilderBase::AddMethod(std::string_view name, const Callable& callable) {
    return description.methods.emplace_back(MakeMethod(name, callable));
}

PropertyInfo& TypeBuilderBase::AddProperty(std::string_view name, const Callable& getter, const Callable& setter) {
    const bool isStatic = getter.isStatic || setter.isStatic;
    PropertyInfo property{{.name = std::string(name), .declaringType = &described, .isStatic = isStatic}};
    if (getter.thunk) property.getter = MakeMethod(name, getter);
    if (setter.thunk) property.setter = MakeMethod(name, setter);
    // A property with only a setter takes its type from the setter's first parameter. With neither
    // accessor, `value()` throws.
    property.type = property.getter ? property.getter->returnType : At(property.setter.value().parameters, 0);
    return description.properties.emplace_back(std::move(property));
}

void TypeBuilderBase::AddEnumerator(std::string_view name, std::int64_t value) {
    description.enumerators.push_back({std::string(name), value});
}

}  // namespace engine
