#pragma once

#include "devtools/menu/DMItem.h"

namespace Kestrom::Menu {

class DMAction;

/// What an action's callback is told.
struct ActionEvent {
    DMAction& action;
    EventArgs event;

    static ActionEvent Create(DMAction& action, EventArgs event) { return {action, event}; }

    DMAction& Action() const { return action; }
    EventKey Key() const { return event.Key; }
    bool IsShift() const { return event.IsShift; }
    std::any Data() const;
};

/// Runs a callback on Right. One that throws shows the failure notice.
class DMAction final : public DMItem {
public:
    using Callback = std::function<void(ActionEvent)>;

    DMAction(DMBranch* parent, std::string_view path, std::string description = {}, Callback action = {},
             int order = 0);

    /// Ends a branch with a line that leaves it.
    static void AddBackLine(DMBranch& branch);
    static void BackAction(ActionEvent event);

private:
    void OnEvent(EventArgs event) override;
    void Run(EventArgs event);

    Callback callback;
};

}  // namespace Kestrom::Menu
