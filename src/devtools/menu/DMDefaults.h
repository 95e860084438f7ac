#pragma once

#include "devtools/menu/DM.h"

namespace engine {
class GuiSkin;
}

namespace Kestrom::Menu {

/// Left Shift and Q toggle the menu; W A S D move, E goes back and R resets. While it is hidden, left Shift with
/// A, D or R still reaches the selected item.
class DMDefaultInput final : public IDMInput {
public:
    EventKey GetKey(bool isVisible, bool& shift) override;
};

/// Sets a branch as one block of coloured text in the upper left corner.
class DMDefaultRender final : public IDMRender, public IDMRenderGui {
public:
    DMDefaultRender();

    void Repaint(DMBranch& branch, const DMItems& items) override;
    void DrawGui(bool isVisible) override;

    /// As of the last repaint.
    const std::string& Text() const { return text; }

private:
    /// In characters.
    struct Lengths {
        int name = 0, value = 0, description = 0, full = 0;
    };

    static Lengths CalculateLengths(const DMBranch& branch, const DMItems& items, int spacing);
    void AppendLine(DMBranch& branch, const DMItem& item, const Lengths& lengths);
    /// A positive width pads on the left and a negative one on the right.
    void AppendColumn(std::string_view prefix, engine::Color color, std::string_view content, int width);

    engine::Ref<engine::GuiSkin> skin;
    std::string text;
};

/// Shows an item's name and value as a notice; a later one about the same item takes its place.
class DMDefaultNotice final : public IDMNotice {
public:
    static constexpr float kDefaultDuration = 5;

    void Notify(DMItem& item, std::optional<engine::Color> nameColor, std::optional<engine::Color> valueColor) override;
};

}  // namespace Kestrom::Menu
