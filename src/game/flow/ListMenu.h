#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class TextLabel;
}

/// What the title and the pause menu share: text entries, a selection among them, and a short wait after each change
/// before a held direction moves on. A press does not wait: however quick the presses, each counts once, in turn.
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
    /// What the menu acts on in one step: one press, or a direction that is held.
    struct Step {
        int right = 0, down = 0;  ///< -1, 0 or 1, as `MenuInput` gives them.
        bool select = false, back = false;
    };

    /// A held direction moves on by one entry in this time.
    static constexpr float InputDelay = 0.2f;

    /// Keeps the presses of this frame, and is true with `step` set when the menu has one to act on: the oldest that it
    /// has not acted on, one a frame; or, once it has waited after its last change, the directions that are held.
    /// Nothing acts while `blocked`, in the frame of a change, or while `time` is held below zero.
    bool TakeStep(bool blocked);
    void ForgetPresses() { waiting.clear(); }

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
    Step step;

private:
    /// More than anyone presses while a menu is blocked: beyond it a press is dropped, so that a locked menu does not
    /// gather them without end.
    static constexpr std::size_t MostWaiting = 8;

    void Keep(Step press);

    std::vector<engine::Ref<engine::TextLabel>> tmps;
    std::vector<Step> waiting;  ///< Oldest first.
};
