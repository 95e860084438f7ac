/*
 * Keeps the list of live notices and drives the renderer that shows them. Initialize empties the
 * list, installs the default renderer and hooks Tick and DrawGui to the updater's events. Notify
 * adds or renews a notice, and Kill only sets its clock to a short exit, so a notice that runs out
 * leaves through Tick, which is also where its callback runs.
 */
#include "devtools/notices/DN.h"

#include <algorithm>

#include "core/events/Updater.h"
#include "devtools/notices/DNDefaultRender.h"
#include "engine/scene/Time.h"

using namespace engine;
using VelmoraCore::Utility::Updater;

namespace Kestrom::Notifications::DN {
namespace {

constexpr float ExitDuration = 0.75f;

std::vector<std::shared_ptr<DNNotice>> notices;
float currentHeight = 0;

DNNotice* NoticeOf(const NoticeContext& context) {
    const auto found = std::ranges::find(notices, context, &DNNotice::Context);
    // Notices without a context all hold null and would match a null search, so null is ruled out
    // here.
    return context && found != notices.end() ? found->get() : nullptr;
}

void Restart(DNNotice& notice, float duration) {
    notice.StartTime = Time::UnscaledNow();
    notice.Duration = duration;
}

float TimeLeft(const DNNotice& notice) {
    // An endless notice reports a constant 1 and so never expires. Otherwise, a start at 10 with
    // duration 1 leaves 0.6 at time 10.4.
    return notice.Duration < 0 ? 1 : notice.StartTime + notice.Duration - Time::UnscaledNow();
}

/// The callback comes last: it may throw, or post a new notice for the same context.
void Remove(const std::shared_ptr<DNNotice>& notice) {
    // The argument must be an owner outside `notices`, as in Tick's `expired`, because erasing
    // shifts the elements that a reference into the list would name.
    std::erase(notices, notice);
    if (Render) Render->RemoveNotice(*notice);
    notice->Data.reset();
    const NoticeCallback callback = std::exchange(notice->LeftCallback, nullptr);
    if (notice->Context && callback) callback(notice->Context);
}

}  // namespace

std::shared_ptr<IDNRender> Render;

void Initialize() {
    notices.clear();
    currentHeight = 0;
    Render = std::make_shared<DNDefaultRender>();
    Updater::FrameEvent += &Tick;
    Updater::GuiEvent += &DrawGui;
}

void Notify(std::string text, float duration) { Notify(nullptr, std::move(text), duration); }

void Notify(NoticeContext context, std::string text, float duration, NoticeCallback leftCallback) {
    // A renewed notice keeps its place, its Data and its LeftCallback. Renewing during the exit
    // brings it back for the full duration.
    if (DNNotice* shown = NoticeOf(context)) {
        shown->Text = std::move(text);
        return Restart(*shown, duration);
    }
    if (!context && duration < 0)
        throw ArgumentError("[DN.Notify] Cannot declare infinite notification without context.");
    notices.push_back(std::make_shared<DNNotice>(
        DNNotice{Time::UnscaledNow(), duration, std::move(text), std::move(context), {}, std::move(leftCallback)}));
    // The height is the sum from the last Tick, so the new notice starts beyond those already
    // stacked.
    if (Render) Render->SetupNotice(notices.back(), currentHeight);
}

void Kill(const NoticeContext& context, bool ignoreCallback) {
    DNNotice* notice = NoticeOf(context);
    if (!notice) return;
    // This also gives an endless notice a finite time; the callback waits until that has passed.
    Restart(*notice, ExitDuration);
    if (ignoreCallback) notice->LeftCallback = nullptr;
}

const std::vector<std::shared_ptr<DNNotice>>& LiveNotices() { return notices; }

void Tick() {
    currentHeight = 0;
    // Removal waits until the loop is over, since erasing, or a callback that posts a notice,
    // would invalidate its iterators. If a callback throws, the expired notices after it are still
    // in `notices` and the next Tick collects them again.
    std::vector<std::shared_ptr<DNNotice>> expired;
    for (const auto& notice : notices) {
        const float timeLeft = TimeLeft(*notice);
        if (Render) Render->Repaint(*notice, timeLeft, currentHeight);
        if (timeLeft <= 0) expired.push_back(notice);
    }
    for (const auto& notice : expired) Remove(notice);
    if (auto* ticking = dynamic_cast<IDNRenderTick*>(Render.get())) ticking->Tick();
}

void DrawGui() {
    if (auto* gui = dynamic_cast<IDNRenderGui*>(Render.get())) gui->DrawGui();
}

}  // namespace Kestrom::Notifications::DN
