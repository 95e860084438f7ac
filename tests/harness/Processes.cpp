/*
 * Starts a child process with its output sent to a given descriptor, and stops it again. Entries
 * in the given environment win over inherited ones of the same name.
 */
#include "harness/Processes.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

pid_t Spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment, int output) {
    // The child of a process with threads may only exec, so everything it needs is made here.
    std::vector<std::string> variables = environment;
    const auto isSet = [&](std::string_view variable) {
        // Keeps the '=' in the name, so that setting PATH does not hide PATHS.
        const std::string_view name = variable.substr(0, variable.find('=') + 1);
        return std::ranges::any_of(environment, [&](std::string_view set) { return set.starts_with(name); });
    };
    for (char** variable = environ; *variable; ++variable) {
        if (!isSet(*variable)) variables.emplace_back(*variable);
    }
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts) list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    std::vector<std::string> arguments = command;
    // These point into the strings above, which must not change before the exec.
    const std::vector<char*> argv = pointers(arguments), envp = pointers(variables);

    const pid_t child = fork();
    if (child != 0) return child;
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    execvpe(argv[0], argv.data(), envp.data());
    // Reached only if the exec failed; _Exit skips the exit handlers copied from the parent.
    std::_Exit(127);
}

int Stop(pid_t process) {
    kill(process, SIGTERM);
    int status = 0;
    // Waits until the child has ended and returns the raw wait status, to be read with WIFEXITED
    // and the like.
    waitpid(process, &status, 0);
    return status;
}
