#include "engine/ui/LogConsole.h"

#include <deque>

#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Gui.h"

namespace engine::LogConsole {
namespace {

constexpr std::size_t LinesKept = 12;
constexpr float Margin = 10;

std::deque<std::string> lines;
std::optional<Log::Listener> listener;
bool shown = false;

void Hear(Log::Level level, std::string_view message) {
    const char* color = level == Log::Level::Error ? "FF7070" : level == Log::Level::Warning ? "FFD060" : "D0D0D0";
    lines.push_back(fmt::format("<color=#{}>{}</color>", color, message.substr(0, message.find('\n'))));
    if (lines.size() > LinesKept) lines.pop_front();
}

}  // namespace

void SetVisible(bool visible) { shown = visible; }
void Clear() { lines.clear(); }

std::string Text() {
    std::string text = "Console";
    for (const std::string& line : lines) text += "\n" + line;
    return text;
}

void Start() { listener.emplace(&Hear); }
void Stop() { listener.reset(); }

void Draw() {
    if (!shown) return;
    const std::string text = Text();

    Gui::Panel({Margin, Screen::Size().y - Margin - Gui::PanelSize(text).y}, text);
}

}  // namespace engine::LogConsole
