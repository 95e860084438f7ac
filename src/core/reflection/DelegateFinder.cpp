/*
 * Collects the methods marked as ready-made delegates and turns each into a key and a bound
 * delegate. The constructor scans the modules once and keeps only pointers to the method
 * descriptions, which must therefore outlive the finder. Each request for the delegates binds them
 * anew, through the shape mark on the delegate type that the method names.
 */
#include "core/reflection/DelegateFinder.h"

#include <fmt/core.h>

#include "core/reflection/ReflectionUtility.h"
#include "core/text/Unicode.h"

using namespace engine;

namespace VelmoraCore::Reflection {

// Only the length of the name enters the hash: three UTF-16 units start it at 3 + 17 = 20. Names
// of equal length are told apart by comparing the names themselves.
MethodKey::MethodKey(std::string_view methodName, const Type& declaringType, const Type& delegateType)
    : name(methodName) {
    // Unsigned, so that it wraps.
    std::uint32_t hash = static_cast<std::uint32_t>(Text::Utf16Length(name)) + prime1;
    hash *= static_cast<std::uint32_t>(HashOf(declaringType)) + prime2;
    hash *= static_cast<std::uint32_t>(HashOf(delegateType)) + prime1;
    hashCode = static_cast<std::int32_t>(hash);
}

std::string MethodKey::ToString() const { return fmt::format("{0} ({1})", name, hashCode); }

std::array<const Type*, 3> DelegateLinkerAttribute::ConstructorSignature() {
    return {&TypeOf<std::string>(), &TypeOf<const Type*>(), &TypeOf<const Type*>()};
}

DelegateFinder::DelegateFinder(std::span<const Assembly* const> assemblies) {
    for (const Assembly* assembly : assemblies) {
        const auto marked = ReflectionUtility::GetMethodsWithAttribute<DelegateLinkerAttribute>(
            *assembly, BindingFlags::Static | BindingFlags::Public);
        _cachedMethods.insert(_cachedMethods.end(), marked.begin(), marked.end());
    }
}

std::vector<DelegateFinder::Delegate> DelegateFinder::GetDelegates() const {
    std::vector<Delegate> delegates;
    // One method that cannot be bound throws, and then no delegates are returned at all.
    for (const MethodInfo* method : _cachedMethods) delegates.push_back(GetDelegate(*method));
    return delegates;
}

DelegateFinder::Delegate DelegateFinder::GetDelegate(const MethodInfo& mInfo) {
    const auto* link = mInfo.FindMark<DelegateLinkerAttribute>();
    if (!link) throw ArgumentError("The MethodInfo does not have the expected Attribute");
    // The delegate type is known only at run time, so its mark supplies the function that knows
    // the concrete signature.
    for (const Value& mark : link->RawDelegateType->Described().marks) {
        if (!mark.Is<DelegateShape>()) continue;
        return {MethodKey(link->MethodName, *link->DeclaringType, *link->RawDelegateType),
                mark.Get<DelegateShape>().bind(mInfo)};
    }
    throw ArgumentError(link->RawDelegateType->Name() + " is not a RawDelegate");
}

}  // namespace VelmoraCore::Reflection
