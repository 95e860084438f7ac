#pragma once

#include "engine/types/TypeRegistry.h"

namespace VelmoraCore::Reflection {

using Assembly = engine::TypeRegistry::Module;

/// Names one way of reaching one member. Its two types count only through the hash.
class MethodKey {
public:
    struct Hash {
        std::size_t operator()(const MethodKey& key) const { return static_cast<std::uint32_t>(key.hashCode); }
    };

    MethodKey(std::string_view methodName, const engine::Type& declaringType, const engine::Type& delegateType);

    const std::string& Name() const { return name; }
    std::int32_t GetHashCode() const { return hashCode; }
    bool Equals(const MethodKey& other) const { return *this == other; }
    bool operator==(const MethodKey&) const = default;
    std::string ToString() const;

private:
    static constexpr std::uint32_t prime1 = 17, prime2 = 92821;

    std::string name;
    std::int32_t hashCode;
};

/// Marks a public static method as the ready-made way to reach a member, which spares the boxing of a reflective
/// call. The method's signature is the `Function` of its `RawDelegate`. Of several marks the first counts.
struct DelegateLinkerAttribute final {
    std::string MethodName;
    const engine::Type* DeclaringType = nullptr;
    const engine::Type* RawDelegateType = nullptr;

    DelegateLinkerAttribute(std::string methodName, const engine::Type& declaringType,
                            const engine::Type& rawDelegateType)
        : MethodName(std::move(methodName)), DeclaringType(&declaringType), RawDelegateType(&rawDelegateType) {}

    static std::array<const engine::Type*, 3> ConstructorSignature();
};

/// Finds the methods of some modules that carry a `DelegateLinkerAttribute`.
class DelegateFinder final {
public:
    /// The value holds a `RawDelegate`.
    using Delegate = std::pair<MethodKey, engine::Value>;

    explicit DelegateFinder(std::span<const Assembly* const> assemblies);

    /// Throws `ArgumentError` for a method that does not have the shape its mark names.
    std::vector<Delegate> GetDelegates() const;

private:
    static Delegate GetDelegate(const engine::MethodInfo& mInfo);

    std::vector<const engine::MethodInfo*> _cachedMethods;
};

}  // namespace VelmoraCore::Reflection
