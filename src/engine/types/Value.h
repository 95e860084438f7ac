#pragma once

#include <memory>
#include <string_view>

#include "engine/types/Object.h"

namespace engine {

/// The description of `T`; defined in Type.h.
template <class T> const Type& TypeOf();

template <class T> inline constexpr bool IsRef = false;
template <class T> inline constexpr bool IsRef<Ref<T>> = true;

/// How a parameter or result of type `T` is held in a `Value`: objects as references, text as std::string.
template <class T> struct Boxing { using type = T; };
template <class T>
requires std::is_base_of_v<Object, T>
struct Boxing<T> {
    using type = Ref<T>;
};
template <class T>
requires std::is_base_of_v<Object, T>
struct Boxing<T*> {
    using type = Ref<T>;
};
template <> struct Boxing<std::string_view> { using type = std::string; };
template <> struct Boxing<const char*> { using type = std::string; };
template <class T> using Boxed = typename Boxing<std::decay_t<T>>::type;

/// A value of any type, or none. Small plain values are held in place; copies of larger ones share them.
class Value {
public:
    Value() = default;

    template <class T> static Value Of(T&& source) {
        using Held = Boxed<T>;
        Value value(TypeOf<Held>());
        if constexpr (std::is_trivially_copyable_v<Held> && sizeof(Held) <= sizeof(local)) {
            new (value.local) Held(source);
        } else {
            value.Adopt(new Held(std::forward<T>(source)));
        }
        return value;
    }

    /// Stands for `target` itself, which must outlive the value.
    template <class T> static Value Borrow(T& target) { return Borrow(TypeOf<T>(), &target); }
    static Value Borrow(const Type& type, void* target);
    /// A default-constructed value of `type`.
    static Value Create(const Type& type);
    static Value CopyOf(const Type& type, const void* source);

    explicit operator bool() const { return type != nullptr; }
    /// Null for no value.
    const Type* GetType() const { return type; }
    void* Address() const { return shared ? shared.get() : local; }
    /// The same, once it is checked that the value can be read as a `wanted`. Throws `InvalidCastError`.
    void* AddressAs(const Type& wanted) const;

    template <class T> bool Is() const { return type == &TypeOf<T>(); }

    /// The held value, which must be a `T` or derive from it. Throws `InvalidCastError`.
    template <class T> T& Get() const { return *static_cast<T*>(AddressAs(TypeOf<T>())); }

    /// The held value in the form a parameter of type `T` takes it, undoing `Boxed`.
    template <class T> decltype(auto) Unbox() const {
        if constexpr (IsRef<Boxed<T>>) {
            using Target = std::remove_pointer_t<decltype(Boxed<T>().Get())>;
            const Boxed<T> reference(static_cast<Target*>(CheckedObject(TypeOf<Target>())));
            if constexpr (std::is_pointer_v<T>) return reference.Get();
            else if constexpr (IsRef<std::decay_t<T>>) return Boxed<T>(reference);
            else return *reference;
        } else {
            return Get<Boxed<T>>();
        }
    }

    /// What members are read on: the object behind a reference, else the value itself. Null if there is none.
    void* Instance() const;
    /// The run-time type of `Instance()`.
    const Type* InstanceType() const;

private:
    explicit Value(const Type& held) : type(&held) {}

    void Adopt(void* created);
    Object* CheckedObject(const Type& wanted) const;

    const Type* type = nullptr;
    std::shared_ptr<void> shared;
    alignas(8) mutable unsigned char local[16] = {};
};

}  // namespace engine
