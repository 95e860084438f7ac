#pragma once

#include <variant>

#include "core/reflection/Members.h"

namespace VelmoraCore::Reflection {

/// Stands for a parameter that a member does not have, or for no result.
struct Empty {};

enum class MemberType { Getter = 11, Method = 19, Setter = 23 };

/// What a member is reached on: an object, or a type for its static members. It does not outlive the call.
class Target {
public:
    Target(std::nullptr_t = nullptr) {}
    Target(const engine::Type& staticType) : type(&staticType) {}
    Target(engine::Value object) : instance(std::move(object)), type(instance.InstanceType()) {}
    template <class T> Target(const engine::Ref<T>& object) : Target(engine::Value::Of(object)) {}
    template <class T>
    requires(!std::is_const_v<T> && !engine::IsRef<T> && !std::is_same_v<T, engine::Value> &&
             !std::is_same_v<T, Target>) Target(T& object)
        : Target(engine::Value::Borrow(object)) {}

    const engine::Value& Instance() const { return instance; }
    /// The object's run-time type, or the type itself. Throws `ArgumentError` if there is neither.
    const engine::Type& GetDeclaringType() const;

private:
    engine::Value instance;
    const engine::Type* type = nullptr;
};

/// Reaches one method or field through its description.
struct ReflectiveCall {
    MemberType memberType = MemberType::Method;
    /// None in a delegate that was never looked up.
    std::variant<std::monostate, const engine::MethodInfo*, const engine::FieldInfo*> memberInfo;

    engine::Value operator()(const engine::Value& instance, std::span<const engine::Value> args) const;
};

/// The mark on each `RawDelegate` type by which one can be made from the type's description alone.
struct DelegateShape {
    /// Throws `ArgumentError` unless the method is static and has the shape's exact signature.
    engine::Value (*bind)(const engine::MethodInfo& method);
};

/// The one shape that every member is called through. Unused parameters are `Empty`, and come last.
template <class TReturn = Empty, class TParam1 = Empty, class TParam2 = Empty, class TParam3 = Empty,
          class TParam4 = Empty>
class RawDelegate {
public:
    /// The signature of a method that is marked with `DelegateLinkerAttribute`.
    using Function = TReturn (*)(const engine::Value& instance, TParam1, TParam2, TParam3, TParam4);

    RawDelegate() = default;
    explicit RawDelegate(Function function) : direct(function) {}
    explicit RawDelegate(ReflectiveCall call) : reflective(call) {}

    static void Describe(engine::TypeBuilder<RawDelegate>& type) {
        type.template TypeArguments<TReturn, TParam1, TParam2, TParam3, TParam4>();
        type.Mark(DelegateShape{&Bind});
    }

    /// The result's type, and then those of the parameters that are in use.
    static std::span<const engine::Type* const> Signature() {
        static const engine::Type* const types[] = {Slot<TReturn>(), Slot<TParam1>(), Slot<TParam2>(), Slot<TParam3>(),
                                                    Slot<TParam4>()};
        return {types, 1 + ParameterCount};
    }

    TReturn operator()(const engine::Value& instance, TParam1 param1 = {}, TParam2 param2 = {}, TParam3 param3 = {},
                       TParam4 param4 = {}) const {
        if (direct) return direct(instance, param1, param2, param3, param4);
        const engine::Value args[] = {Box(param1), Box(param2), Box(param3), Box(param4)};
        return Unbox<TReturn>(reflective(instance, {args, ParameterCount}));
    }

private:
    template <class T> static constexpr std::size_t InUse = !std::is_same_v<T, Empty>;
    static constexpr std::size_t ParameterCount = InUse<TParam1> + InUse<TParam2> + InUse<TParam3> + InUse<TParam4>;

    template <class T> static const engine::Type* Slot() { return &engine::TypeOf<engine::Boxed<T>>(); }

    static engine::Value Bind(const engine::MethodInfo& method) {
        if (*method.functionType != typeid(Function)) {
            throw engine::ArgumentError(method.name + " does not have the shape that its mark names");
        }
        Function function;
        std::memcpy(&function, method.function.data(), sizeof function);
        return engine::Value::Of(RawDelegate(function));
    }

    Function direct = nullptr;
    ReflectiveCall reflective;
};

/// A member that was looked up once, to be called on any target.
template <class TReturn = Empty, class... TParams> class ReflectedDelegate {
public:
    explicit ReflectedDelegate(RawDelegate<TReturn, TParams...> raw) : cachedDelegate(raw) {}

    TReturn Invoke(TParams... params, const Target& target) const {
        return cachedDelegate(target.Instance(), params...);
    }

private:
    RawDelegate<TReturn, TParams...> cachedDelegate;
};

}  // namespace VelmoraCore::Reflection
