#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/types/Errors.h"

namespace VelmoraCore::Process {

/// Bits.
enum class ProcessLogLevel { None = 0, StandardOutput = 1, ErrorOutput = 2, ErrorExitCode = 4, Everything = 7 };

constexpr ProcessLogLevel operator|(ProcessLogLevel a, ProcessLogLevel b) {
    return static_cast<ProcessLogLevel>(static_cast<int>(a) | static_cast<int>(b));
}

struct StartError : engine::Error {
    using Error::Error;
};

struct ProcessStartInfo {
    std::string fileName;  ///< Looked for on the PATH unless it holds a slash.
    /// Split at blanks, except within double quotes; \" is a quote. No shell sees it.
    std::string arguments;
    std::string workingDirectory;
    bool redirectStandardOutput = true, redirectStandardError = true;
};

struct ProcessResult {
    int ExitCode = 0;  ///< 128 and the signal's number, if one ended it.
    /// The lines that are not empty, each ended by a line feed; none if there were none.
    std::optional<std::string> Output, Error;

    std::string ToString() const;
};

namespace ProcessUtility {

/// Runs a program until it has ended and closed its output. Throws `StartError`.
ProcessResult RunProcess(const ProcessStartInfo& startInfo, ProcessLogLevel logLevel = ProcessLogLevel::None);
ProcessResult RunProcess(std::string fileName, std::string arguments, std::string workingDirectory = {},
                         ProcessLogLevel logLevel = ProcessLogLevel::None);

}  // namespace ProcessUtility
}  // namespace VelmoraCore::Process
