#pragma once

#include "engine/types/Type.h"

namespace VelmoraCore::Reflection {

/// Which members a search takes. It needs one of `Instance` and `Static`, and one of `Public` and `NonPublic`.
enum class BindingFlags {
    DeclaredOnly = 2,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
    FlattenHierarchy = 64,  ///< Also the static members of base types.
};

constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<int>(a) | static_cast<int>(b));
}

// A type's own members come before those of its bases, whose private members are never taken.
std::vector<const engine::MethodInfo*> GetMethods(const engine::Type& type, BindingFlags flags);
std::vector<const engine::PropertyInfo*> GetProperties(const engine::Type& type, BindingFlags flags);
const engine::PropertyInfo* GetProperty(const engine::Type& type, std::string_view name, BindingFlags flags);
const engine::FieldInfo* GetField(const engine::Type& type, std::string_view name, BindingFlags flags);

/// Whether a `from` is a `to` without any conversion. Everything is an `engine::Value`.
bool IsAssignable(const engine::Type& from, const engine::Type& to);

/// Equal for equal types, and stable within a run.
std::int32_t HashOf(const engine::Type& type);

/// `Value::Of`, but a value is not wrapped a second time.
template <class T> engine::Value Box(const T& value) {
    if constexpr (std::is_same_v<T, engine::Value>) return value;
    else return engine::Value::Of(value);
}

/// Undoes `Box`. No value gives a default `T`, and one of another type throws `InvalidCastError`.
template <class T> T Unbox(const engine::Value& value) {
    if constexpr (std::is_same_v<T, engine::Value>) return value;
    else return value ? T(value.Unbox<T>()) : T{};
}

/// The same, but no value throws `MissingObjectError` unless a `T` can be empty.
template <class T> T Cast(const engine::Value& value) {
    constexpr bool CanBeEmpty =
        engine::IsRef<engine::Boxed<T>> || std::is_same_v<T, std::string> || std::is_same_v<T, engine::Value>;
    if (!value && !CanBeEmpty) throw engine::MissingObjectError("There is no value to cast");
    return Unbox<T>(value);
}

}  // namespace VelmoraCore::Reflection
