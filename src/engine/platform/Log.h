#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

/// Plain lines on stderr. Main thread only.
namespace engine::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view line);

template <class... A> void Info(fmt::format_string<A...> format, A&&... arguments) {
    Write(Level::Info, fmt::format(format, std::forward<A>(arguments)...));
}

template <class... A> void Warning(fmt::format_string<A...> format, A&&... arguments) {
    Write(Level::Warning, fmt::format(format, std::forward<A>(arguments)...));
}

template <class... A> void Error(fmt::format_string<A...> format, A&&... arguments) {
    Write(Level::Error, fmt::format(format, std::forward<A>(arguments)...));
}

/// Hears every line for as long as it lives.
class Listener {
public:
    explicit Listener(std::function<void(Level, std::string_view)> onLine);
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener();

private:
    friend void Write(Level level, std::string_view line);

    std::function<void(Level, std::string_view)> hear;
};

}  // namespace engine::Log
