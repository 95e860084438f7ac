/*
 * Stacks text boxes in the lower right corner of the screen and moves them on springs. SetupNotice
 * stores a box in the notice's own Data, Repaint moves that box, and DrawGui draws it where
 * Repaint left it. The running height handed from one Repaint call to the next decides which box
 * rests above which.
 */
#include "devtools/notices/DNDefaultRender.h"

#include <cmath>

#include "devtools/menu/DM.h"
#include "devtools/menu/DMSettings.h"
#include "engine/platform/Screen.h"

using namespace engine;

namespace Kestrom::Notifications {
namespace {

constexpr float Padding = 5;
constexpr Vector2 EntryVelocity{-5, 0};
constexpr float WindUpTime = 0.7f, WindUpDistance = 50, ExitTime = 0.2f;
/// With longer steps the spring gains energy and throws the box off the screen.
constexpr float LongestStep = 0.1f;

// Pull and damping both depend on the step: at 0.1 s the pull is 1.5 and the velocity keeps 0.95 -
// 0.8 = 0.15 of itself. Beyond about 0.119 s that factor would turn negative.
void StepSpring(float& position, float& velocity, float target, float seconds) {
    const float pull = 15 * seconds;
    position += velocity * pull;
    velocity += pull * (target - position);
    if (std::abs(target - position) < 2 && std::abs(velocity) < 0.1f) velocity = 0;
    velocity *= 0.95f - 8 * seconds;
}

}  // namespace

Vector2 DNDefaultRender::CalcSize(std::string_view text) const {
    return skin ? skin->label.CalcSize(text) + Vector2{2 * Padding, 2 * Padding} : Vector2{};
}

Vector2 DNDefaultRender::SlotOf(Vector2 size, float currentHeight) const {
    return Screen::Size() - ItemsOffset - size - Vector2{0, ItemSpace + currentHeight};
}

void DNDefaultRender::SetupNotice(std::shared_ptr<DNNotice> notice, float currentHeight) {
    const Vector2 size = CalcSize(notice->Text);
    notice->Data = NoticeData{size, EntryVelocity, {Screen::Size().x, SlotOf(size, currentHeight).y}};
    notices.push_back(std::move(notice));
}

void DNDefaultRender::RemoveNotice(const DNNotice& notice) {
    // Compares addresses, so another notice with the same text stays.
    std::erase_if(notices, [removed = &notice](const auto& drawn) { return drawn.get() == removed; });
}

void DNDefaultRender::Repaint(DNNotice& notice, float timeLeft, float& currentHeight) {
    auto* box = std::any_cast<NoticeData>(&notice.Data);
    if (!box) return;
    Vector2 target = SlotOf(box->Size, currentHeight);
    // With a screen 1920 wide, a box 200 wide and an offset of 10, the slot is at x = 1710, the
    // wind-up at 1660 and the exit at 2110, past the edge.
    if (timeLeft < ExitTime) target.x += 2 * box->Size.x;
    else if (timeLeft < WindUpTime) target.x -= WindUpDistance;

    const float seconds = Math::Min(Time::UnscaledDelta(), LongestStep);
    StepSpring(box->Position.x, box->Velocity.x, target.x, seconds);
    StepSpring(box->Position.y, box->Velocity.y, target.y, seconds);
    currentHeight += box->Size.y + ItemSpace;
    // Measured after use, so a changed text or skin shifts the stack from the next call on.
    box->Size = CalcSize(notice.Text);
}

void DNDefaultRender::DrawGui() {
    if (DM::Settings()) skin = DM::Settings()->Skin;
    for (const auto& notice : notices) {
        const auto* box = std::any_cast<NoticeData>(&notice->Data);
        if (!box) continue;
        const auto [x, y] = box->Position;
        Gui::Box({x, y, box->Size.x, box->Size.y});
        // In the style it was measured in, whatever skin the pass is left with.
        Gui::Label({x + Padding, y + Padding, box->Size.x - 2 * Padding, box->Size.y - 2 * Padding}, notice->Text,
                   (skin ? *skin : Gui::Skin()).label);
    }
}

}  // namespace Kestrom::Notifications
