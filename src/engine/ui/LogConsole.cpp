#include "engine/ui/LogConsole.h"

#include <array>
#include <iterator>

#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Gui.h"

namespace engine::LogConsole {
namespace {

constexpr std::size_t LinesKept = 12;
/// Each kept line has this much room from the start, so that a line logged in play takes no memory unless it is long.
constexpr std::size_t LineRoom = 160;
constexpr float Margin = 10;

/// A ring, the oldest line at `oldest`; its strings keep their room from one line to the next.
std::array<std::string, LinesKept> lines;
std::size_t oldest = 0, kept = 0;
std::optional<Log::Listener> listener;
bool shown = false;

void Hear(Log::Level level, std::string_view message) {
    const char* color = level == Log::Level::Error ? "FF7070" : level == Log::Level::Warning ? "FFD060" : "D0D0D0";
    std::string& line = lines[(oldest + kept) % LinesKept];
    if (kept < LinesKept) ++kept;
    else oldest = (oldest + 1) % LinesKept;
    line.clear();
    fmt::format_to(std::back_inserter(line), "<color=#{}>{}</color>", color, message.substr(0, message.find('\n')));
}

}  // namespace

void SetVisible(bool visible) { shown = visible; }
void Clear() { oldest = kept = 0; }

std::string Text() {
    std::string text = "Console";
    for (std::size_t i = 0; i < kept; ++i) text += "\n" + lines[(oldest + i) % LinesKept];
    return text;
}

void Start() {
    for (std::string& line : lines) line.reserve(LineRoom);
    listener.emplace(&Hear);
}
void Stop() { listener.reset(); }

void Draw() {
    if (!shown) return;
    const std::string text = Text();

    Gui::Panel({Margin, Screen::Size().y - Margin - Gui::PanelSize(text).y}, text);
}

}  // namespace engine::LogConsole
