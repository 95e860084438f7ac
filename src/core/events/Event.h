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

    void operator+=(Handler handler) {
        auto changed = std::make_shared<List>(*handlers);
        changed->push_back(std::move(handler));
        handlers = std::move(changed);
    }

    /// Removes the handler's last subscription, if it has one.
    void operator-=(const Handler& handler) {
        auto changed = std::make_shared<List>(*handlers);
        const auto last = std::find(changed->rbegin(), changed->rend(), handler);
        if (last == changed->rend()) return;
        changed->erase(std::next(last).base());
        handlers = std::move(changed);
    }

    void Invoke(const Args&... args) const {
        const std::shared_ptr<const List> raised = handlers;
        for (const Handler& handler : *raised) handler(args...);
    }

private:
    using List = std::vector<Handler>;

    std::shared_ptr<const List> handlers = std::make_shared<List>();
};

}  // namespace VelmoraCore::Utility
