#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

/// Plain lines on stderr. Main thread only.
namespace engine::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view line);

/// Formats the line on the stack, so that a line logged in play takes no memory unless it is a long one.
template <class... A> void Format(Level level, fmt::format_string<A...> format, A&&... arguments) {
    constexpr std::size_t Room = 512;
    char line[Room];
    const auto formatted = fmt::vformat_to_n(line, Room, fmt::string_view(format), fmt::make_format_args(arguments...));
    if (formatted.size <= Room) return Write(level, {line, formatted.size});
    Write(level, fmt::vformat(fmt::string_view(format), fmt::make_format_args(arguments...)));
}

template <class... A> void Info(fmt::format_string<A...> format, A&&... arguments) {
    Format(Level::Info, format, std::forward<A>(arguments)...);
}

template <class... A> void Warning(fmt::format_string<A...> format, A&&... arguments) {
    Format(Level::Warning, format, std::forward<A>(arguments)...);
}

template <class... A> void Error(fmt::format_string<A...> format, A&&... arguments) {
    Format(Level::Error, format, std::forward<A>(arguments)...);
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
