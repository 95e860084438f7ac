#pragma once

#include "devtools/notices/DN.h"
#include "engine/ui/Gui.h"

namespace Kestrom::Notifications {

/// Boxes that spring in from the right edge, and wind up before they spring out again.
class DNDefaultRender final : public IDNRender, public IDNRenderGui {
public:
    /// In pixels from the upper left corner.
    struct NoticeData {
        engine::Vector2 Size, Velocity, Position;
    };

    engine::Vector2 ItemsOffset{10, 10};  ///< From the lower right corner.
    float ItemSpace = 4;

    void SetupNotice(std::shared_ptr<DNNotice> notice, float currentHeight) override;
    void RemoveNotice(const DNNotice& notice) override;
    void Repaint(DNNotice& notice, float timeLeft, float& currentHeight) override;
    void DrawGui() override;

private:
    engine::Vector2 CalcSize(std::string_view text) const;
    /// Where a box rests above others of that height in all.
    engine::Vector2 SlotOf(engine::Vector2 size, float currentHeight) const;

    engine::Ref<engine::GuiSkin> skin;
    std::vector<std::shared_ptr<DNNotice>> notices;
};

}  // namespace Kestrom::Notifications
