/*
 * Sends each line to stderr with a prefix for its level, then to every listener. Listeners enter
 * themselves in a shared list when made and leave it when destroyed.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <vector>

#include "engine/platform/Application.h"

namespace engine::Log {
namespace {

std::vector<Listener*>& Listeners() {
    // Never freed, so a listener destroyed during program exit still finds the list.
    static auto& listeners = *new std::vector<Listener*>;
    return listeners;
}

}  // namespace

void Write(Level level, std::string_view line) {
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    // A build tool speaks only when something is wrong.
    if (level != Level::Info || Application::IsPlaying()) {
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.empty() ? "" : line.data());
    }
    for (Listener* listener : Listeners()) listener->hear(level, line);
}

Listener::Listener(std::function<void(Level, std::string_view)> onLine) : hear(std::move(onLine)) {
    Listeners().push_back(this);
}

Listener::~Listener() { std::erase(Listeners(), this); }

}  // namespace engine::Log
