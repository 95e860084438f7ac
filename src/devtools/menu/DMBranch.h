#pragma once

#include <limits>
#include <map>

#include "core/events/Event.h"
#include "devtools/menu/IDMBranch.h"

namespace Kestrom::Menu {

/// An item that lists others, one of them selected.
class DMBranch final : public DMItem, public IDMBranch {
public:
    VelmoraCore::Utility::Event<DMBranch&> OnOpen, OnClose;

    DMBranch(DMBranch* parent, std::string_view path, std::string description = "", int order = 0);

    const DMItems& GetItems() const { return items; }
    /// The selected item; null if there are none.
    std::shared_ptr<DMItem> Current();
    /// Null if the path is missing, or runs through an item that is no branch.
    std::shared_ptr<DMBranch> Get(std::string_view path, bool create = false);
    engine::KeyCode GetHotkey(const DMItem& item) const;

    void Insert(std::shared_ptr<DMItem> item);
    // A hotkey stays taken when its item has gone.
    void Remove(const DMItem& item);
    void Clear();
    void Resort();

    /// Seconds between repaints that nothing asked for; zero or less for none.
    float AutoRepaint() const { return autoRepaintPeriod; }
    void SetAutoRepaint(float seconds);
    void RequestRepaint() { needsRepaint = true; }
    /// Repaints in every frame for that many seconds.
    void RequestRepaint(float duration);
    bool CanRepaint() const;
    void CompleteRepaint();

    std::string ToString() const override;

private:
    static constexpr float Never = std::numeric_limits<float>::max();

    DMBranch& AddTarget() override { return *this; }
    std::shared_ptr<DMBranch> Child(std::string_view name, bool create);

    void OnEvent(EventArgs event) override;
    void OnKey(EventArgs event);
    void OnHotkey(engine::KeyCode key);
    void MoveSelection(int step);
    void PassToSelection(EventArgs event);

    engine::KeyCode GuessHotkey(std::string_view name);
    std::optional<engine::KeyCode> FreeKeyOf(char32_t character);

    DMItems items;
    std::map<engine::KeyCode, std::weak_ptr<DMItem>> hotkeys;
    int selected = 0;
    bool needsRepaint = false;
    float repaintUntil = std::numeric_limits<float>::lowest();
    float autoRepaintPeriod = 0;
    float nextAutoRepaint = Never;
    std::map<char32_t, engine::KeyCode> keyOfCharacter;
};

}  // namespace Kestrom::Menu
