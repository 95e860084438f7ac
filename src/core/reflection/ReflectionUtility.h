#pragma once

#include <unordered_map>

#include "core/reflection/Caster.h"
#include "core/reflection/DelegateFinder.h"
#include "core/reflection/RawDelegate.h"

namespace VelmoraCore::Reflection {

struct MemberAccessError : engine::Error {
    using Error::Error;
};

/// Reads, writes and calls described members by name. Each lookup is made once and cached for the run. The cache
/// starts out with the marked methods of the modules that are registered at its first use. Main thread only.
namespace ReflectionUtility {

/// How members are looked up by name.
inline constexpr BindingFlags FLAGS = BindingFlags::Instance | BindingFlags::Static | BindingFlags::Public |
                                      BindingFlags::NonPublic | BindingFlags::FlattenHierarchy;

namespace detail {

std::unordered_map<MethodKey, engine::Value, MethodKey::Hash>& CachedDelegates();
const std::vector<const Assembly*>& LoadedAssemblies();

/// An accessor or a method that fits `signature`, or else a field. Throws `MemberAccessError`.
ReflectiveCall CreateRawDelegate(const engine::Type& declaringType, std::string_view name, MemberType memberType,
                                 std::span<const engine::Type* const> signature);

/// The kind of member is not part of the key: whichever kind is first asked for serves from then on.
template <class TReturn, class... TParams>
RawDelegate<TReturn, TParams...> GetRawDelegate(const engine::Type& declaringType, std::string_view name,
                                                MemberType memberType) {
    using Raw = RawDelegate<TReturn, TParams...>;
    const MethodKey methodKey(name, declaringType, engine::TypeOf<Raw>());
    auto cached = CachedDelegates().find(methodKey);
    if (cached == CachedDelegates().end()) {
        const Raw created(CreateRawDelegate(declaringType, name, memberType, Raw::Signature()));
        cached = CachedDelegates().emplace(methodKey, engine::Value::Of(created)).first;
    }
    return cached->second.template Get<Raw>();
}

template <class TReturn>
TReturn GetValueInternal(const engine::Type& declaringType, std::string_view member, const engine::Value& instance) {
    return GetRawDelegate<TReturn>(declaringType, member, MemberType::Getter)(instance);
}

template <class TValue>
void SetValueInternal(const engine::Type& declaringType, std::string_view member, TValue value,
                      const engine::Value& instance) {
    GetRawDelegate<Empty, TValue>(declaringType, member, MemberType::Setter)(instance, value);
}

template <class TReturn, class... TParams>
TReturn InvokeInternal(const engine::Type& declaringType, std::string_view name, const engine::Value& instance,
                       TParams... params) {
    return GetRawDelegate<TReturn, TParams...>(declaringType, name, MemberType::Method)(instance, params...);
}

}  // namespace detail

/// Adds the marked methods of these modules to the cache, in place of whatever it holds for their members.
void CacheCompiledDelegates(std::span<const Assembly* const> assemblies);

template <class TAttribute>
std::vector<const engine::MethodInfo*> GetMethodsWithAttribute(const Assembly& assembly, BindingFlags flags) {
    std::vector<const engine::MethodInfo*> marked;
    for (const engine::Type* type : assembly.types) {
        for (const engine::MethodInfo* method : GetMethods(*type, flags)) {
            if (method->FindMark<TAttribute>()) marked.push_back(method);
        }
    }
    return marked;
}

/// Over every module that has been scanned.
template <class TAttribute> std::vector<const engine::MethodInfo*> GetMethodsWithAttribute(BindingFlags flags) {
    std::vector<const engine::MethodInfo*> marked;
    for (const Assembly* assembly : detail::LoadedAssemblies()) {
        for (const auto* method : GetMethodsWithAttribute<TAttribute>(*assembly, flags)) marked.push_back(method);
    }
    return marked;
}

/// Null if the module has no such type.
const engine::Type* GetType(std::string_view qualifiedName, std::string_view assembly);
/// Takes the name up to its first dot for the module's.
const engine::Type* GetType(std::string_view qualifiedName);
/// "Pair<Key, Box<Item>>".
std::string PrettyPrintType(const engine::Type& type);
/// By assignment, or by a public static method named "op_Implicit" or "op_Explicit". Not from one number to another.
bool IsCastableTo(const engine::Type& from, const engine::Type& to);

// A property wins over a field. Values are never converted: one of another type throws `InvalidCastError`.

template <class TReturn> TReturn GetValue(const Target& target, std::string_view name) {
    return detail::GetValueInternal<TReturn>(target.GetDeclaringType(), name, target.Instance());
}

template <class TValue> void SetValue(const Target& target, std::string_view name, TValue value) {
    detail::SetValueInternal(target.GetDeclaringType(), name, value, target.Instance());
}

template <class TReturn, class... TParams>
TReturn InvokeMethod(const Target& target, std::string_view methodName, TParams... params) {
    return detail::InvokeInternal<TReturn>(target.GetDeclaringType(), methodName, target.Instance(), params...);
}

/// Finds only a method that returns nothing.
template <class... TParams> void InvokeVoid(const Target& target, std::string_view methodName, TParams... params) {
    InvokeMethod<Empty>(target, methodName, params...);
}

template <class TReturn = Empty, class... TParams>
ReflectedDelegate<TReturn, TParams...> GetDelegate(const engine::Type& declaringType, std::string_view methodName) {
    return ReflectedDelegate<TReturn, TParams...>(
        detail::GetRawDelegate<TReturn, TParams...>(declaringType, methodName, MemberType::Method));
}

template <class TValue>
ReflectedDelegate<TValue> GetGetterDelegate(const engine::Type& declaringType, std::string_view memberName) {
    return ReflectedDelegate<TValue>(detail::GetRawDelegate<TValue>(declaringType, memberName, MemberType::Getter));
}

template <class TValue>
ReflectedDelegate<Empty, TValue> GetSetterDelegate(const engine::Type& declaringType, std::string_view memberName) {
    return ReflectedDelegate<Empty, TValue>(
        detail::GetRawDelegate<Empty, TValue>(declaringType, memberName, MemberType::Setter));
}

template <class TSource, class TResult> TResult SpecializeTypeUnsafe(const TSource& target) {
    return Unsafe::Caster::CastUnsafe<TSource, TResult>(target);
}

}  // namespace ReflectionUtility
}  // namespace VelmoraCore::Reflection
