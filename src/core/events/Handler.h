#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <memory>

#include "engine/types/Object.h"

namespace VelmoraCore::Utility {

/// Something to call that can also be compared, so that whatever was subscribed can be unsubscribed:
///
///     event += {this, &Lamp::Flicker};
///     event -= {this, &Lamp::Flicker};
///     event += &Clock::Tick;
///     event += [&] { ++count; };       // Equal only to its own copies. The one form that allocates.
///
/// It does not own its target. One that is bound to an engine object knows when that has been destroyed; any other
/// target must outlive it.
template <class... Args> class Handler {
public:
    Handler() = default;
    Handler(std::nullptr_t) {}

    template <class... P>
    requires std::invocable<void (*)(P...), const Args&...> Handler(void (*staticFunction)(P...)) {
        if (!staticFunction) return;
        Keep(staticFunction);
        thunk = [](const Handler& self, const Args&... args) { self.Kept<void (*)(P...)>()(args...); };
    }

    template <class T, class Method, class Declarer>
    requires std::invocable<Method Declarer::*, T*, const Args&...> Handler(T* object, Method Declarer::*method) {
        if (!object || !method) return;
        Keep(method);
        target = const_cast<Declarer*>(static_cast<const Declarer*>(object));
        thunk = [](const Handler& self, const Args&... args) {
            (static_cast<Declarer*>(self.target)->*self.Kept<Method Declarer::*>())(args...);
        };
        if constexpr (std::is_base_of_v<engine::Object, T>) engineObject = engine::Handle(object);
    }

    template <class Closure>
    requires(std::is_class_v<Closure> && !std::same_as<Closure, Handler> && std::invocable<Closure&, const Args&...>)
        Handler(Closure callable)
        : closure(std::make_shared<Closure>(std::move(callable))) {
        target = closure.get();
        thunk = [](const Handler& self, const Args&... args) {
            const std::shared_ptr<void> alive = self.closure;  // The call may destroy this handler.
            (*static_cast<Closure*>(alive.get()))(args...);
        };
    }

    explicit operator bool() const { return thunk != nullptr; }
    bool IsStatic() const { return target == nullptr; }
    const void* Target() const { return target; }
    /// True once the engine object it is bound to has been destroyed.
    bool IsDead() const { return engineObject.IsExpired(); }

    /// Does nothing if it is empty or dead.
    void operator()(const Args&... args) const {
        if (thunk && !IsDead()) thunk(*this, args...);
    }

    /// Whether calling either would be the very same call.
    bool operator==(const Handler& other) const { return target == other.target && function == other.function; }

private:
    template <class, class...> friend class SafeActionCore;

    template <class Pointer> void Keep(Pointer pointer) {
        static_assert(sizeof pointer <= sizeof function);
        std::memcpy(function.data(), &pointer, sizeof pointer);
    }

    template <class Pointer> Pointer Kept() const {
        Pointer pointer;
        std::memcpy(&pointer, function.data(), sizeof pointer);
        return pointer;
    }

    void (*thunk)(const Handler&, const Args&...) = nullptr;
    void* target = nullptr;
    std::array<char, 2 * sizeof(void*)> function{};
    engine::Handle engineObject;  ///< Empty unless the target is an engine object.
    std::shared_ptr<void> closure;
};

}  // namespace VelmoraCore::Utility
