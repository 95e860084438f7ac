#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <type_traits>

/// Runs `work` in a process of its own, since the game keeps much in statics, and hands back what it returned: none
/// if the process ended without telling, as when it crashed.
template <class Work> auto InProcessOfItsOwn(Work&& work) -> std::optional<decltype(work())> {
    using Result = decltype(work());
    static_assert(std::is_trivially_copyable_v<Result>, "the result crosses from the other process as bytes");
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const Result result = work();
        const bool sent = write(channel[1], &result, sizeof result) == sizeof result;
        std::fflush(nullptr);
        std::_Exit(sent ? 0 : 1);
    }
    close(channel[1]);
    Result result{};
    const bool told = child > 0 && read(channel[0], &result, sizeof result) == sizeof result;
    close(channel[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return told ? std::optional(result) : std::nullopt;
}
