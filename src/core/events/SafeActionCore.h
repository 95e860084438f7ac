#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/events/Handler.h"

namespace VelmoraCore::Utility {

enum class SafeActionQueueType : std::int32_t { Subscribe = 0, Unsubscribe = 1, Invoke = 2 };

/// A request made of a `SafeAction` during one of its raises, to be carried out after it. Each form of the event has
/// its own, which keeps that form's argument values.
template <class... Args> struct SafeActionQueueItem;

/// What every form of `SafeAction` shares: the handler list, the queue of requests and the raise. `Form` is the form
/// itself, which adds an `Invoke` with its own parameters.
///
/// A raise walks the list with a read and a write position, calling the live handlers and closing up over the dead
/// ones in place, so that it allocates nothing unless something is queued. Requests queued by the handlers are carried
/// out right after the walk, in request order; a queued raise is a whole raise, with its own requests, before the
/// next one is taken.
///
/// Exceptions pass through, skipping the later handlers, and leave the event idle. The requests made until then are
/// kept: changes are carried out before the next change, raises before the next raise.
template <class Form, class... Args> class SafeActionCore {
    static_assert(!(std::is_reference_v<Args> || ...), "a queued raise keeps its arguments: pass values or Refs");

public:
    using Handler = Utility::Handler<Args...>;
    using SafeActionQueueItem = Utility::SafeActionQueueItem<Args...>;

    /// A handler that is already held moves to the end.
    void Subscribe(Handler handler) { Request(SafeActionQueueType::Subscribe, std::move(handler)); }
    void Unsubscribe(Handler handler) { Request(SafeActionQueueType::Unsubscribe, std::move(handler)); }

    // These act at once, during a raise too.

    void Clear() {
        SettleWalk();
        _subscribers.clear();
        reading = _subscribers.data(), writing = writing ? reading : nullptr;
    }
    /// Drops the dead handlers.
    void Prune() {
        SettleWalk();
        Compact([](const Handler& held) { return held.IsDead(); });
    }
    [[deprecated("Collect() is deprecated, please use Prune() instead.")]] void Collect() { Prune(); }
    /// Dead handlers count until they are dropped.
    int Count() const { return engine::CountOf(_subscribers); }
    const std::vector<Handler>& GetSubscribers() const { return _subscribers; }

    Form& operator+=(Handler handler) { return Subscribe(std::move(handler)), AsForm(); }
    Form& operator-=(Handler handler) { return Unsubscribe(std::move(handler)), AsForm(); }

    // For an event that may be absent.
    friend Form* operator+(Form* event, Handler handler) { return event ? &(*event += handler) : nullptr; }
    friend Form* operator-(Form* event, Handler handler) { return event ? &(*event -= handler) : nullptr; }

protected:
    /// The whole of a public raise: at once, or queued if this event is raising already.
    void Raise(Args... args) {
        if (IsInvoking()) return Enqueue(SafeActionQueueItem(SafeActionQueueType::Invoke, BoundRaise(), args...));
        if (HasQueuedItems()) CarryOutQueue();  // What a raise that threw left behind.
        InvokeInternal(args...);
    }

private:
    /// Marks the event as raising while it lives, and closes up the list behind the walk when it goes.
    class Raising {
    public:
        explicit Raising(SafeActionCore& walked) : event(walked) {
            event.isInvoking = true;
            event.reading = event._subscribers.data(), event.writing = nullptr;
            event.disturbed = false;
        }
        ~Raising() {
            event.SettleWalk();
            event.isInvoking = false;
        }
        Raising(const Raising&) = delete;
        Raising& operator=(const Raising&) = delete;

    private:
        SafeActionCore& event;
    };

    Form& AsForm() { return static_cast<Form&>(*this); }

    bool IsInvoking() const { return isInvoking; }
    bool HasSubscribers() const { return !_subscribers.empty(); }
    bool HasQueuedItems() const { return !_queue.empty(); }

    Handler BoundRaise() { return Handler(this, &SafeActionCore::InvokeInternal); }

    void Request(SafeActionQueueType type, Handler handler) {
        if (!handler) return;
        if (IsInvoking()) return Enqueue(SafeActionQueueItem(type, std::move(handler)));
        CatchUpOnChanges();
        CarryOut(SafeActionQueueItem(type, std::move(handler)));
    }

    void Enqueue(SafeActionQueueItem item) { _queue.push_back(std::move(item)); }

    void InvokeInternal(const Args&... args) {
        if (!HasSubscribers()) return;
        {
            const Raising raising(*this);
            CallHandlers(args...);
        }
        if (HasQueuedItems()) CarryOutQueue();
    }

    /// The positions live in registers. They are handed to `reading` and `writing` around each call, for a handler
    /// that clears or prunes the list, which marks the walk as disturbed. The list does not move meanwhile: nothing is
    /// added to it during a raise.
    void CallHandlers(const Args&... args) {
        Handler* current = _subscribers.data();
        Handler* end = current + _subscribers.size();
        // Until a dead handler is skipped, each live one stays where it is.
        while (current != end && !current->IsDead()) {
            reading = current;
            current->thunk(*current, args...);
            if (disturbed) [[unlikely]] {
                disturbed = false;
                current = reading, end = _subscribers.data() + _subscribers.size();
                if (current == end) return;  // Cleared.
            }
            ++current;
        }
        Handler* kept = current;
        for (; current != end; ++current) {
            if (current->IsDead()) continue;
            reading = current, writing = kept;
            current->thunk(*current, args...);
            if (disturbed) [[unlikely]] {
                disturbed = false;
                current = reading, kept = writing, end = _subscribers.data() + _subscribers.size();
                if (current == end) break;  // Cleared: there is nothing left to keep.
            }
            if (current != kept) *kept = std::move(*current);
            ++kept;
        }
        reading = current, writing = kept;
    }

    /// Drops the entries between the write and the read position, which the walk has already moved down or skipped
    /// as dead, so that the list holds each handler once; the walk goes on from the write position.
    void SettleWalk() {
        if (!IsInvoking()) return;
        disturbed = true;
        if (!writing || writing == reading) return;
        const auto begin = _subscribers.begin();
        _subscribers.erase(begin + (writing - _subscribers.data()), begin + (reading - _subscribers.data()));
        reading = writing;
    }

    /// One read and write pass that drops what `goes` picks. During a raise the walk's place moves with its handler;
    /// the handler being called stays, so that the walk does not skip the next one.
    template <class Goes> void Compact(Goes goes) {
        const Handler* current = IsInvoking() ? reading : nullptr;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _subscribers.size(); ++i) {
            Handler& held = _subscribers[i];
            const bool isCurrent = &held == current;
            if (!isCurrent && goes(held)) continue;
            if (isCurrent) reading = &_subscribers[kept], writing = writing ? reading : nullptr;
            if (i != kept) _subscribers[kept] = std::move(held);
            ++kept;
        }
        while (_subscribers.size() > kept) _subscribers.pop_back();
    }

    /// Carries out the queued requests in request order. If one throws, those after it stay queued, behind any that
    /// it queued itself.
    void CarryOutQueue() {
        std::vector<SafeActionQueueItem> requests = std::exchange(_queue, {});
        std::size_t next = 0;
        try {
            while (next < requests.size()) CarryOut(requests[next++]);
        } catch (...) {
            for (; next < requests.size(); ++next) _queue.push_back(requests[next]);
            throw;
        }
    }

    /// Changes left behind by a raise that threw must not undo later ones. Raises left behind wait for `Invoke`.
    void CatchUpOnChanges() {
        if (!HasQueuedItems()) return;
        std::vector<SafeActionQueueItem> left = std::exchange(_queue, {});
        for (const SafeActionQueueItem& item : left) {
            if (item.Type == SafeActionQueueType::Invoke) _queue.push_back(item);
            else CarryOut(item);
        }
    }

    void CarryOut(const SafeActionQueueItem& item) {
        switch (item.Type) {
            case SafeActionQueueType::Subscribe: return SubscribeInternal(item.Action);
            case SafeActionQueueType::Unsubscribe: return UnsubscribeInternal(item.Action);
            case SafeActionQueueType::Invoke: return item.Invoke();
        }
        throw engine::ArgumentError("a request of an unknown kind");
    }

    void SubscribeInternal(const Handler& handler) {
        Compact([&](const Handler& held) { return held == handler; });
        _subscribers.push_back(handler);
    }

    void UnsubscribeInternal(const Handler& handler) {
        Compact([&](const Handler& held) { return held == handler || held.IsDead(); });
    }

    std::vector<Handler> _subscribers;
    std::vector<SafeActionQueueItem> _queue;
    bool isInvoking = false;
    /// Where the walk of the raise under way stands, as of its last call, and whether that call changed the list.
    /// Until the walk first skips a dead handler, the write position is the read position, and `writing` is null.
    Handler *reading = nullptr, *writing = nullptr;
    bool disturbed = false;
};

}  // namespace VelmoraCore::Utility
