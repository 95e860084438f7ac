#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kestrom::Notifications {

/// Any object that a notice is about. The notice keeps it alive.
using NoticeContext = std::shared_ptr<void>;
using NoticeCallback = std::function<void(const NoticeContext&)>;

struct DNNotice {
    float StartTime = 0;  ///< Unscaled seconds.
    float Duration = 0;   ///< Negative: until it is killed.
    std::string Text;
    NoticeContext Context;
    std::any Data;  ///< The renderer's.
    NoticeCallback LeftCallback;
};

class IDNRender {
public:
    virtual ~IDNRender() = default;
    virtual void SetupNotice(std::shared_ptr<DNNotice> notice, float currentHeight) = 0;
    virtual void RemoveNotice(const DNNotice& notice) = 0;
    /// Called each frame for each notice, oldest first. It adds the room that the notice takes to `currentHeight`.
    virtual void Repaint(DNNotice& notice, float timeLeft, float& currentHeight) = 0;
};

// A renderer may implement these two as well.
class IDNRenderTick {
public:
    virtual ~IDNRenderTick() = default;
    virtual void Tick() = 0;
};

class IDNRenderGui {
public:
    virtual ~IDNRenderGui() = default;
    virtual void DrawGui() = 0;
};

/// Short messages for the developer, stacked in the lower right corner.
namespace DN {

inline constexpr float kDurationDefault = 1;

extern std::shared_ptr<IDNRender> Render;

void Initialize();

void Notify(std::string text, float duration = kDurationDefault);
/// A context has one notice at most: a second call gives that one the new text and starts its time again.
/// Throws `ArgumentError` for an endless notice without a context, which nothing could kill.
void Notify(NoticeContext context, std::string text, float duration = kDurationDefault,
            NoticeCallback leftCallback = {});
/// Lets the context's notice play its exit.
void Kill(const NoticeContext& context, bool ignoreCallback = false);

/// Oldest first.
const std::vector<std::shared_ptr<DNNotice>>& LiveNotices();

void Tick();
void DrawGui();

}  // namespace DN
}  // namespace Kestrom::Notifications
