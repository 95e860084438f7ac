#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

/// Starts `command`, found on the path, with `environment` ("NAME=value") over this process's own, and its stdout
/// and stderr into the file `output`. Safe from a process with threads: all is made ahead of the fork.
pid_t Spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment, int output);

/// Ends it with SIGTERM, and returns how it ended, as `waitpid` gives it.
int Stop(pid_t process);
