#pragma once

#include <bit>
#include <cstring>
#include <utility>

#include "engine/types/Type.h"

namespace engine {

/// Refines the member that was just described.
template <class Info> class MemberBuilder {
public:
    explicit MemberBuilder(Info& described) : info(described) {}

    /// A number outside the range is an error when data loads.
    MemberBuilder& Range(double min, double max) { return AtLeast(min).AtMost(max); }
    MemberBuilder& AtLeast(double min) { return info.min = min, *this; }
    MemberBuilder& AtMost(double max) { return info.max = max, *this; }
    /// The field can be reached by name, but is neither read from data, written out nor cloned.
    MemberBuilder& Transient() { return info.serialized = false, *this; }

    MemberBuilder& Protected() { return info.access = Access::Protected, *this; }
    MemberBuilder& Private() { return info.access = Access::Private, *this; }
    template <class M> MemberBuilder& Mark(M mark) { return info.marks.push_back(Value::Of(std::move(mark))), *this; }
    /// Marks it with what `make` gives for the member's own name, so that a rename cannot leave the mark behind.
    template <class Make> MemberBuilder& MarkNamed(Make make) { return Mark(make(std::string_view(info.name))); }

private:
    Info& info;
};

namespace detail {

template <class Function> struct Signature;
template <class R, class... A, bool N> struct Signature<R (*)(A...) noexcept(N)> { using type = R(A...); };
template <class R, class C, class... A, bool N> struct Signature<R (C::*)(A...) noexcept(N)> { using type = R(A...); };
template <class R, class C, class... A, bool N> struct Signature<R (C::*)(A...) const noexcept(N)> {
    using type = R(A...);
};

template <class Owner, class Function, class = typename Signature<Function>::type> struct Caller;

template <class Owner, class Function, class R, class... A> struct Caller<Owner, Function, R(A...)> {
    static Value Thunk(const MethodInfo& method, void* instance, const Value* arguments) {
        Function function;
        std::memcpy(&function, method.function.data(), sizeof function);
        if constexpr (std::is_void_v<R>) return Call(function, instance, arguments, Indices()), Value();
        else return Value::Of(Call(function, instance, arguments, Indices()));
    }

    static const Type* const* Types() {
        static const Type* const types[] = {&TypeOf<Boxed<R>>(), &TypeOf<Boxed<A>>()..., nullptr};
        return types;
    }

private:
    using Indices = std::index_sequence_for<A...>;

    template <std::size_t... I>
    static R Call(Function function, [[maybe_unused]] void* instance, [[maybe_unused]] const Value* arguments,
                  std::index_sequence<I...>) {
        if constexpr (std::is_pointer_v<Function>) return function(arguments[I].template Unbox<A>()...);
        else return (static_cast<Owner*>(instance)->*function)(arguments[I].template Unbox<A>()...);
    }
};

}  // namespace detail

/// The part of `TypeBuilder` that is the same for every type.
class TypeBuilderBase {
public:
    explicit TypeBuilderBase(Type& type) : described(type), description(type.description) {}

protected:
    struct Callable {
        const void* function = nullptr;
        std::size_t size = 0;
        const std::type_info* id = nullptr;
        bool isStatic = false;
        decltype(MethodInfo::thunk) thunk = nullptr;
        const Type* const* types = nullptr;  ///< The result, then the parameters, then null.
    };

    FieldInfo& AddField(std::string_view name, const Type& type, std::ptrdiff_t offset, void* staticAddress);
    MethodInfo MakeMethod(std::string_view name, const Callable& callable) const;
    MethodInfo& AddMethod(std::string_view name, const Callable& callable);
    PropertyInfo& AddProperty(std::string_view name, const Callable& getter, const Callable& setter);
    void AddEnumerator(std::string_view name, std::int64_t value);
    void SetAssign(decltype(Type::Traits::assign) assign) { described.traits.assign = assign; }

    Type& described;
    Type::Description& description;
};

/// What a type's `Describe` fills in. Define `Describe` in the .cpp file: it is the costly part to compile.
/// `TypeBuilder<void>` describes a namespace.
template <class T> class TypeBuilder : public TypeBuilderBase {
public:
    using TypeBuilderBase::TypeBuilderBase;

    /// Inherits the members of `B`. `Component` and `Asset` need not be named.
    template <class B> void Base() {
        static_assert(std::is_base_of_v<B, T>);
        description.base = &TypeOf<B>();
    }
    template <class... A> void TypeArguments() { description.typeArguments = {&TypeOf<A>()...}; }
    /// Adding this component to an object that has no `C` adds one first.
    template <class C> void Requires() { description.requiredComponents.push_back(&TypeOf<C>()); }
    template <class M> void Mark(M mark) { description.marks.push_back(Value::Of(std::move(mark))); }

    template <class F, class C> MemberBuilder<FieldInfo> Field(std::string_view name, F C::*member) {
        // A pointer to a data member is its offset on every platform we build for.
        const auto offset = std::bit_cast<std::ptrdiff_t>(static_cast<F T::*>(member));
        return MemberBuilder(AddField(name, TypeOf<F>(), offset, nullptr));
    }

    template <class F> MemberBuilder<FieldInfo> Field(std::string_view name, F* variable) {
        return MemberBuilder(AddField(name, TypeOf<F>(), 0, variable));
    }

    /// A member function or a static one.
    template <class Function> MemberBuilder<MethodInfo> Method(std::string_view name, Function function) {
        return MemberBuilder(AddMethod(name, Wrap(function)));
    }

    /// Data may set a property that has a setter, as it sets a field. Either accessor may be nullptr.
    template <class Getter, class Setter = std::nullptr_t>
    MemberBuilder<PropertyInfo> Property(std::string_view name, Getter getter, Setter setter = nullptr) {
        return MemberBuilder(AddProperty(name, Wrap(getter), Wrap(setter)));
    }

    /// The members of an enumeration, by the names that data uses.
    template <class E = T>
    void Values(std::initializer_list<std::pair<std::string_view, std::type_identity_t<E>>> values) {
        for (const auto& [name, value] : values) AddEnumerator(name, static_cast<std::int64_t>(value));
    }
    /// The members are bits; data may list several.
    void Flags() { description.isFlags = true; }

    /// Replaces field-by-field reading with `Reader(const Data&, T&)`, for a type with a short form in data.
    template <auto Reader> void ReadWith() {
        description.reader = [](const Data& data, void* value) { Reader(data, *static_cast<T*>(value)); };
    }
    /// Replaces field-by-field writing with `Json Writer(const T&)`.
    template <auto Writer> void WriteWith() {
        description.writer = [](const void* value) { return Writer(*static_cast<const T*>(value)); };
    }
    /// Clones use `operator=` in place of the described fields.
    void CopyWhole() {
        SetAssign([](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); });
    }

private:
    static Callable Wrap(const std::nullptr_t&) { return {}; }

    template <class Function> static Callable Wrap(const Function& function) {
        constexpr bool IsStatic = std::is_pointer_v<Function>;
        using Caller = detail::Caller<std::conditional_t<IsStatic, void, T>, Function>;
        return {&function, sizeof function, &typeid(Function), IsStatic, &Caller::Thunk, Caller::Types()};
    }
};

}  // namespace engine
