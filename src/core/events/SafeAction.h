#pragma once

#include "core/events/SafeActionCore.h"

namespace VelmoraCore::Utility {

// The request records. `Action` is the handler to add or remove, or for a raise one bound to the event's own raise,
// which `Invoke` calls with the values kept; a change keeps default values.

template <> struct SafeActionQueueItem<> {
    const SafeActionQueueType Type;
    const Handler<> Action;

    SafeActionQueueItem(SafeActionQueueType type, Handler<> action) : Type(type), Action(std::move(action)) {}

    void Invoke() const { Action(); }
};

template <class T> struct SafeActionQueueItem<T> {
    const T _parameter;
    const SafeActionQueueType Type;
    const Handler<T> Action;

    SafeActionQueueItem(SafeActionQueueType type, Handler<T> action, T parameter = {})
        : _parameter(std::move(parameter)), Type(type), Action(std::move(action)) {}

    void Invoke() const { Action(_parameter); }
};

template <class T, class TU> struct SafeActionQueueItem<T, TU> {
    const T _firstParameter;
    const TU _secondParameter;
    const SafeActionQueueType Type;
    const Handler<T, TU> Action;

    SafeActionQueueItem(SafeActionQueueType type, Handler<T, TU> action, T firstParameter = {}, TU secondParameter = {})
        : _firstParameter(std::move(firstParameter)),
          _secondParameter(std::move(secondParameter)),
          Type(type),
          Action(std::move(action)) {}

    void Invoke() const { Action(_firstParameter, _secondParameter); }
};

template <class T, class TU, class TV> struct SafeActionQueueItem<T, TU, TV> {
    const T _firstParameter;
    const TU _secondParameter;
    const TV _thirdParameter;
    const SafeActionQueueType Type;
    const Handler<T, TU, TV> Action;

    SafeActionQueueItem(SafeActionQueueType type, Handler<T, TU, TV> action, T firstParameter = {},
                        TU secondParameter = {}, TV thirdParameter = {})
        : _firstParameter(std::move(firstParameter)),
          _secondParameter(std::move(secondParameter)),
          _thirdParameter(std::move(thirdParameter)),
          Type(type),
          Action(std::move(action)) {}

    void Invoke() const { Action(_firstParameter, _secondParameter, _thirdParameter); }
};

/// A multicast event that its own handlers cannot disturb, for handlers of no, one, two or three arguments.
///
/// Handlers run in the order they were subscribed, and each is held once. Subscribing, unsubscribing and raising
/// from inside a raise are carried out right after it, in order. Handlers of destroyed engine objects are dropped.
/// `SafeActionCore` holds the rules; each form adds only its `Invoke` and its request record.
template <class... Args> class SafeAction;

template <> class SafeAction<> : public SafeActionCore<SafeAction<>> {
public:
    void Invoke() { Raise(); }
};

template <class T> class SafeAction<T> : public SafeActionCore<SafeAction<T>, T> {
public:
    void Invoke(T parameter) { this->Raise(std::move(parameter)); }
};

template <class T, class TU> class SafeAction<T, TU> : public SafeActionCore<SafeAction<T, TU>, T, TU> {
public:
    void Invoke(T firstParameter, TU secondParameter) {
        this->Raise(std::move(firstParameter), std::move(secondParameter));
    }
};

template <class T, class TU, class TV>
class SafeAction<T, TU, TV> : public SafeActionCore<SafeAction<T, TU, TV>, T, TU, TV> {
public:
    void Invoke(T firstParameter, TU secondParameter, TV thirdParameter) {
        this->Raise(std::move(firstParameter), std::move(secondParameter), std::move(thirdParameter));
    }
};

}  // namespace VelmoraCore::Utility
