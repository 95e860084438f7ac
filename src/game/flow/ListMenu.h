#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class TextLabel;
}

/// What the title and the pause menu share: text entries, a selection among them, and a short wait after each change.
class ListMenu : public engine::Component {
public:
    /// The entries, each with a text label, in the order that the menu's constants give.
    std::vector<engine::Ref<engine::SceneObject>> options;
    int selection = 0;
    /// Of the selected entry and of the others. Both start as the first entry's; a scene may change them after that.
    engine::Color color, dimcolor;

    static void Describe(engine::TypeBuilder<ListMenu>& type);

    /// Colours the entries, and begins the wait.
    virtual void UpdateSelection() = 0;
    /// Follows the input by one entry, within `min` to `max`. True if the selection changed.
    bool SelectionChange(int min, int max, bool horizontal);

protected:
    /// A held direction moves on by one entry in this time.
    static constexpr float InputDelay = 0.2f;

    /// Lets a menu pass over an entry: where a step from `selection` to `next` ends.
    virtual int Landing(int next, [[maybe_unused]] bool horizontal) const { return next; }

    /// Collects the labels and the colours, and writes the present settings into two of the entries.
    void SetUpEntries(int volumeEntry, int brightnessEntry);
    engine::TextLabel& Label(int entry) const;
    void Show(int entry, bool shown = true) const;
    void ShowOnly(std::initializer_list<int> entries) const;
    /// Each row is the entries that one selection stands for, from selection 0 on.
    void Highlight(std::initializer_list<std::initializer_list<int>> rows) const;
    bool MoveSelection(int next);

    void AdjustVolume(int labelEntry) const;
    void AdjustBrightness(int labelEntry) const;
    void AdjustVibration();
    void InvertVibration();

    float time = 0;  ///< Since the last change.

private:
    std::vector<engine::Ref<engine::TextLabel>> tmps;
};
