#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "core/events/Handler.h"

namespace VelmoraCore::Utility {

/// A plain multicast event. Unlike in a `SafeAction`, a handler that is subscribed twice is called twice, and a raise
/// from inside a raise runs at once. Each raise calls the handlers that were subscribed when it began.
template <class... Args> class Event {
public:
    using Handler = Utility::Handler<Args...>;

    void operator+=(Handler handler) { Changeable().push_back(std::move(handler)); }

    /// Removes the handler's last subscription, if it has one.
    void operator-=(const Handler& handler) {
        const auto last = std::find(handlers->rbegin(), handlers->rend(), handler);
        if (last == handlers->rend()) return;
        const auto index = std::distance(handlers->begin(), std::next(last).base());
        List& list = Changeable();
        list.erase(list.begin() + index);
    }

    void Invoke(const Args&... args) const {
        const std::shared_ptr<const List> raised = handlers;
        for (const Handler& handler : *raised) handler(args...);
    }

private:
    using List = std::vector<Handler>;

    /// The list to change. A raise that is under way holds it, and goes on with a copy; otherwise it is changed in
    /// place, so that a handler that comes and goes, as a component that is switched on and off, takes no memory.
    List& Changeable() {
        if (handlers.use_count() > 1) handlers = std::make_shared<List>(*handlers);
        return *handlers;
    }

    std::shared_ptr<List> handlers = std::make_shared<List>();
};

}  // namespace VelmoraCore::Utility
