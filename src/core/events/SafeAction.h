#pragma once

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "core/events/Handler.h"

namespace VelmoraCore::Utility {

enum class SafeActionQueueType { Subscribe = 0, Unsubscribe = 1, Invoke = 2 };

/// A multicast event that its own handlers cannot disturb.
///
/// Handlers run in the order they were subscribed, and each is held once. Subscribing, unsubscribing and raising
/// from inside a raise are carried out right after it, in order. Handlers of destroyed engine objects are dropped.
/// Exceptions pass through, skipping the later handlers; the requests made until then are carried out when
/// the event is next used.
template <class... Args> class SafeAction {
    static_assert(!(std::is_reference_v<Args> || ...), "a queued raise keeps its arguments: pass values or Refs");

public:
    using Handler = Utility::Handler<Args...>;

    /// A handler that is already held moves to the end.
    void Subscribe(Handler handler) { Request({SafeActionQueueType::Subscribe, std::move(handler)}); }
    void Unsubscribe(Handler handler) { Request({SafeActionQueueType::Unsubscribe, std::move(handler)}); }

    void Invoke(Args... args) {
        if (IsInvoking()) return Enqueue({SafeActionQueueType::Invoke, {}, std::tuple(std::move(args)...)});
        if (HasQueuedItems()) Replay();
        if (!HasSubscribers()) return;
        InvokeInternal(args...);
        if (HasQueuedItems()) Replay();
    }

    // These act at once, during a raise too.

    void Clear() { _subscribers.clear(); }
    /// Drops the dead handlers.
    void Prune() {
        for (std::size_t i = _subscribers.size(); i-- > 0;) {
            if (_subscribers[i].IsDead()) Drop(i);
        }
    }
    [[deprecated("Collect() is deprecated, please use Prune() instead.")]] void Collect() { Prune(); }
    /// Dead handlers count until they are dropped.
    int Count() const { return engine::CountOf(_subscribers); }
    const std::vector<Handler>& GetSubscribers() const { return _subscribers; }

    SafeAction& operator+=(Handler handler) { return Subscribe(std::move(handler)), *this; }
    SafeAction& operator-=(Handler handler) { return Unsubscribe(std::move(handler)), *this; }

    // For an event that may be absent.
    friend SafeAction* operator+(SafeAction* event, Handler handler) { return event ? &(*event += handler) : nullptr; }
    friend SafeAction* operator-(SafeAction* event, Handler handler) { return event ? &(*event -= handler) : nullptr; }

private:
    struct SafeActionQueueItem {
        SafeActionQueueType Type;
        Handler Action;
        std::optional<std::tuple<Args...>> parameters;  ///< Of a raise.
    };

    /// Marks the event as raising for as long as it lives.
    struct Raise {
        SafeAction& event;

        explicit Raise(SafeAction& raised) : event(raised) {
            event.invoking = true;
            event.nextHandler = event.queuedInThisRaise = 0;
        }
        ~Raise() { event.invoking = false; }
    };

    bool IsInvoking() const { return invoking; }
    bool HasSubscribers() const { return !_subscribers.empty(); }
    bool HasQueuedItems() const { return !_queue.empty(); }

    void Request(SafeActionQueueItem change) {
        if (!change.Action) return;
        if (IsInvoking()) return Enqueue(std::move(change));
        CatchUpOnSubscriptions();
        CarryOut(change);
    }

    /// The requests of a queued raise go ahead of those that were already waiting: depth first, without recursion.
    void Enqueue(SafeActionQueueItem item) { _queue.insert(_queue.begin() + queuedInThisRaise++, std::move(item)); }

    void Replay() {
        while (HasQueuedItems()) {
            const SafeActionQueueItem item = std::move(_queue.front());
            _queue.erase(_queue.begin());
            CarryOut(item);
        }
    }

    /// Changes left behind by a raise that threw must not undo later ones. Raises left behind wait for `Invoke`.
    void CatchUpOnSubscriptions() {
        const auto isChange = [](const SafeActionQueueItem& item) { return item.Type != SafeActionQueueType::Invoke; };
        for (const SafeActionQueueItem& item : _queue) {
            if (isChange(item)) CarryOut(item);
        }
        std::erase_if(_queue, isChange);
    }

    void CarryOut(const SafeActionQueueItem& item) {
        switch (item.Type) {
            case SafeActionQueueType::Subscribe: return SubscribeInternal(item.Action);
            case SafeActionQueueType::Unsubscribe: return UnsubscribeInternal(item.Action);
            case SafeActionQueueType::Invoke:
                return std::apply([this](const Args&... args) { InvokeInternal(args...); }, *item.parameters);
        }
    }

    void SubscribeInternal(const Handler& handler) {
        std::erase(_subscribers, handler);
        _subscribers.push_back(handler);
    }

    void UnsubscribeInternal(const Handler& handler) {
        std::erase_if(_subscribers, [&](const Handler& held) { return held == handler || held.IsDead(); });
    }

    void InvokeInternal(const Args&... args) {
        const Raise raise(*this);
        while (nextHandler < _subscribers.size()) {
            const Handler& handler = _subscribers[nextHandler++];
            if (handler.IsDead()) Drop(nextHandler - 1);
            else handler.thunk(handler, args...);
        }
    }

    void Drop(std::size_t index) {
        _subscribers.erase(_subscribers.begin() + index);
        if (index < nextHandler) --nextHandler;
    }

    std::vector<Handler> _subscribers;
    std::vector<SafeActionQueueItem> _queue;
    std::size_t nextHandler = 0;
    std::size_t queuedInThisRaise = 0;
    bool invoking = false;
};

}  // namespace VelmoraCore::Utility
