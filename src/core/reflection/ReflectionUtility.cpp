#include "core/reflection/ReflectionUtility.h"

#include <fmt/core.h>

#include <algorithm>

using namespace engine;

namespace VelmoraCore::Reflection::ReflectionUtility {
namespace {

using Types = std::span<const Type* const>;

struct Cache {
    std::unordered_map<MethodKey, Value, MethodKey::Hash> delegates;
    std::vector<const Assembly*> assemblies;

    Cache() { Scan(TypeRegistry::Modules()); }

    void Scan(std::span<const Assembly* const> modules) {
        const DelegateFinder finder(modules);
        for (const Assembly* module : modules) {
            if (std::ranges::find(assemblies, module) == assemblies.end()) assemblies.push_back(module);
        }
        for (const auto& [key, delegate] : finder.GetDelegates()) delegates.insert_or_assign(key, delegate);
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

/// Whether `type` has a conversion operator for which the first function gives a base of what the second gives.
bool IsCastDefined(const Type& type, auto baseType, auto derivedType, bool lookInBase) {
    using enum BindingFlags;
    const auto methods = GetMethods(type, Public | Static | (lookInBase ? FlattenHierarchy : DeclaredOnly));
    return std::ranges::any_of(methods, [&](const MethodInfo* method) {
        const bool isOperator = method->name == "op_Implicit" || method->name == "op_Explicit";
        return isOperator && !method->parameters.empty() && IsAssignable(*derivedType(*method), *baseType(*method));
    });
}

/// Whether the lists are equally long and `relation` holds between each pair.
bool EachIs(Types from, Types to, bool (*relation)(const Type&, const Type&)) {
    return std::ranges::equal(from, to, [&](const Type* a, const Type* b) { return relation(*a, *b); });
}

const MethodInfo* GetPropertyMethodInfo(const Type& declaringType, std::string_view name, MemberType memberType) {
    const PropertyInfo* property = GetProperty(declaringType, name, FLAGS);
    if (!property) return nullptr;
    const auto& accessor = memberType == MemberType::Getter ? property->getter : property->setter;
    return accessor ? &*accessor : nullptr;
}

/// The first overload whose parameters cast to the expected types; failing that, the most specific that takes them.
const MethodInfo* GetMethodInfo(const Type& declaringType, std::string_view name, Types expected) {
    const MethodInfo* best = nullptr;
    for (const MethodInfo* method : GetMethods(declaringType, FLAGS)) {
        if (method->name != name) continue;
        if (EachIs(method->parameters, expected, IsCastableTo)) return method;
        if (!EachIs(expected, method->parameters, IsAssignable)) continue;
        if (!best ||
            (method->parameters != best->parameters && EachIs(method->parameters, best->parameters, IsAssignable))) {
            best = method;
        }
    }
    return best;
}

bool Returns(const MethodInfo& method, const Type& wanted) {
    return method.returnType->Kind() == TypeKind::Void ? &wanted == &TypeOf<Empty>()
                                                       : IsCastableTo(*method.returnType, wanted);
}

}  // namespace

std::unordered_map<MethodKey, Value, MethodKey::Hash>& detail::CachedDelegates() { return TheCache().delegates; }
const std::vector<const Assembly*>& detail::LoadedAssemblies() { return TheCache().assemblies; }

ReflectiveCall detail::CreateRawDelegate(const Type& declaringType, std::string_view name, MemberType memberType,
                                         Types signature) {
    const MethodInfo* method = memberType == MemberType::Method
                                   ? GetMethodInfo(declaringType, name, signature.subspan(1))
                                   : GetPropertyMethodInfo(declaringType, name, memberType);
    if (method && Returns(*method, *signature.front())) return {.memberType = MemberType::Method, .memberInfo = method};
    if (const FieldInfo* field = GetField(declaringType, name, FLAGS))
        return {.memberType = memberType, .memberInfo = field};
    throw MemberAccessError(fmt::format("Failed to find member {} in {}", name, declaringType.Name()));
}

void CacheCompiledDelegates(std::span<const Assembly* const> assemblies) { TheCache().Scan(assemblies); }

const Type* GetType(std::string_view qualifiedName, std::string_view assembly) {
    for (const Assembly* module : TypeRegistry::Modules()) {
        if (module->name != assembly) continue;
        for (const Type* type : module->types) {
            if (type->FullName() == qualifiedName) return type;
        }
    }
    return nullptr;
}

const Type* GetType(std::string_view qualifiedName) {
    return GetType(qualifiedName, qualifiedName.substr(0, qualifiedName.find('.')));
}

std::string PrettyPrintType(const Type& type) {
    std::string arguments = type.Element() ? PrettyPrintType(*type.Element()) : "";
    for (const Type* argument : type.Described().typeArguments) {
        arguments += (arguments.empty() ? "" : ", ") + PrettyPrintType(*argument);
    }
    return arguments.empty() ? type.Name() : type.Name() + "<" + arguments + ">";
}

bool IsCastableTo(const Type& from, const Type& to) {
    const auto parameter = [](const MethodInfo& cast) { return cast.parameters[0]; };
    const auto result = [](const MethodInfo& cast) { return cast.returnType; };
    const auto always = [](const Type& type) { return [&type](const MethodInfo&) { return &type; }; };
    return IsAssignable(from, to) || IsCastDefined(to, parameter, always(from), false) ||
           IsCastDefined(from, always(to), result, true);
}

}  // namespace VelmoraCore::Reflection::ReflectionUtility
