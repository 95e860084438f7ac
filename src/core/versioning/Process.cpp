#include "core/versioning/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <utility>
#include <vector>

#include "core/text/Strings.h"
#include "core/text/Unicode.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace VelmoraCore::Process {
namespace {

std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> arguments;
    bool inArgument = false, inQuotes = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!inQuotes && (text[i] == ' ' || text[i] == '\t')) {
            inArgument = false;
            continue;
        }
        if (!std::exchange(inArgument, true)) arguments.emplace_back();
        if (text.substr(i, 2) == "\\\"") arguments.back() += text[++i];
        else if (text[i] == '"') inQuotes = !inQuotes;
        else arguments.back() += text[i];
    }
    return arguments;
}

/// A pipe from one of the child's streams, and what has come through it.
class Collector {
public:
    Collector() {
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw StartError(fmt::format("Could not make a pipe: {}", std::strerror(errno)));
    }
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;
    ~Collector() { Close(ends[0]), Close(ends[1]); }

    /// Negative once the stream has ended.
    int ReadEnd() const { return ends[0]; }
    int WriteEnd() const { return ends[1]; }
    void CloseWriteEnd() { Close(ends[1]); }

    void ReadSome() {
        char buffer[1 << 14];
        const ssize_t count = read(ends[0], buffer, sizeof buffer);
        if (count > 0) bytes.append(buffer, static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR) Close(ends[0]);
    }

    std::optional<std::string> Lines() const {
        std::string text;
        for (const std::string& line : Text::NonEmptyLines(bytes)) {
            // Character by character, which replaces what is not UTF-8.
            for (std::string_view rest = line; !rest.empty();) Text::AppendCharacter(text, Text::TakeCharacter(rest));
            text += '\n';
        }
        return text.empty() ? std::nullopt : std::optional(text);
    }

private:
    static void Close(int& end) {
        if (end >= 0) close(std::exchange(end, -1));
    }

    int ends[2] = {-1, -1};
    std::string bytes;
};

pid_t Start(const ProcessStartInfo& info, const Collector& output, const Collector& error) {
    std::vector<std::string> arguments = SplitArguments(info.arguments);
    arguments.insert(arguments.begin(), info.fileName);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (info.redirectStandardOutput) posix_spawn_file_actions_adddup2(&actions, output.WriteEnd(), STDOUT_FILENO);
    if (info.redirectStandardError) posix_spawn_file_actions_adddup2(&actions, error.WriteEnd(), STDERR_FILENO);
    if (!info.workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, info.workingDirectory.c_str());

    pid_t child = 0;
    const int failure = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure) throw StartError(fmt::format("Could not start {}: {}", info.fileName, std::strerror(failure)));
    return child;
}

/// Both at once, or the child could wait for ever on the one that is not being read.
void ReadToEnd(Collector& output, Collector& error) {
    output.CloseWriteEnd();
    error.CloseWriteEnd();
    while (output.ReadEnd() >= 0 || error.ReadEnd() >= 0) {
        pollfd streams[] = {{output.ReadEnd(), POLLIN}, {error.ReadEnd(), POLLIN}};
        if (poll(streams, std::size(streams), -1) < 0 && errno != EINTR) throw Error(std::strerror(errno));
        if (streams[0].revents) output.ReadSome();
        if (streams[1].revents) error.ReadSome();
    }
}

int WaitForExit(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw Error(std::strerror(errno));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void LogResult(const ProcessResult& result, ProcessLogLevel logLevel) {
    const auto wants = [logLevel](ProcessLogLevel flag) { return (logLevel | flag) == logLevel; };
    if (wants(ProcessLogLevel::StandardOutput) && result.Output) Log::Info("{}", *result.Output);
    if (wants(ProcessLogLevel::ErrorOutput) && result.Error) Log::Error("{}", *result.Error);
    if (wants(ProcessLogLevel::ErrorExitCode) && result.ExitCode != 0) Log::Error("ExitCode: {0}", result.ExitCode);
}

}  // namespace

std::string ProcessResult::ToString() const {
    return fmt::format("Code: {0}\nOutput: {1}\nError: {2}", ExitCode, Output.value_or(""), Error.value_or(""));
}

ProcessResult ProcessUtility::RunProcess(const ProcessStartInfo& startInfo, ProcessLogLevel logLevel) {
    Collector output, error;
    const pid_t child = Start(startInfo, output, error);
    ReadToEnd(output, error);
    ProcessResult result{WaitForExit(child), output.Lines(), error.Lines()};
    LogResult(result, logLevel);
    return result;
}

ProcessResult ProcessUtility::RunProcess(std::string fileName, std::string arguments, std::string workingDirectory,
                                         ProcessLogLevel logLevel) {
    return RunProcess(ProcessStartInfo{std::move(fileName), std::move(arguments), std::move(workingDirectory)},
                      logLevel);
}

}  // namespace VelmoraCore::Process
