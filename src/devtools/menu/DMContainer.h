#pragma once

#include "devtools/menu/DMBranch.h"

namespace Kestrom::Menu {

/// Where the menu's keys come from. It is asked once a frame, shown or not.
class IDMInput {
public:
    virtual ~IDMInput() = default;
    /// A key that is reported frame after frame repeats.
    virtual EventKey GetKey(bool isVisible, bool& shift) = 0;
    virtual engine::KeyCode GetHotkey(bool /*isVisible*/) { return engine::KeyCode::None; }
};

class IDMRender {
public:
    virtual ~IDMRender() = default;
    virtual void Repaint(DMBranch& branch, const DMItems& items) = 0;
};

// A renderer may implement these two as well.
class IDMRenderTick {
public:
    virtual ~IDMRenderTick() = default;
    virtual void Tick(bool isVisible) = 0;
};

class IDMRenderGui {
public:
    virtual ~IDMRenderGui() = default;
    virtual void DrawGui(bool isVisible) = 0;
};

/// Owns a tree of items, knows which branch is open, and joins it to an input and a renderer.
/// It must outlive every use of its items.
class DMContainer final : public IDMBranch {
public:
    static constexpr float kRepeatDelay = 0.75f;
    static constexpr float kRepeatInterval = 0.1f;

    const std::shared_ptr<DMBranch> Root;
    // Either may be exchanged or emptied at any time.
    std::shared_ptr<IDMInput> Input;
    std::shared_ptr<IDMRender> Render;

    /// With the keyboard and the text renderer.
    explicit DMContainer(std::string_view name);
    DMContainer(std::string_view name, std::shared_ptr<IDMInput> input, std::shared_ptr<IDMRender> render);
    DMContainer(const DMContainer&) = delete;
    DMContainer& operator=(const DMContainer&) = delete;

    bool IsVisible() const { return visible; }
    DMBranch& CurrentBranch() const { return *current; }

    void Open() { Open(Root); }
    void Open(std::shared_ptr<DMBranch> branch);
    /// Returns to the branch that was open before, or hides the menu if there is none.
    void Back();
    /// Goes all the way back, and hides the menu.
    void Close();
    void Repaint() { current->RequestRepaint(); }
    void Notify(DMItem& item, std::optional<engine::Color> nameColor = {},
                std::optional<engine::Color> valueColor = {});

    void Tick();
    void DrawGui();

private:
    DMBranch& AddTarget() override { return *Root; }

    void PollInput();
    EventKey ReadKey(IDMInput& input, bool& shift);
    void SendKey(EventKey key, bool shift);
    void LeaveBranch();
    void RepaintWith(IDMRender& render);

    bool visible = false;
    std::shared_ptr<DMBranch> current;  ///< Never null.
    std::vector<std::shared_ptr<DMBranch>> openedBefore;
    EventKey previousKey = EventKey::None;
    float repeatTime = 0;
};

}  // namespace Kestrom::Menu
