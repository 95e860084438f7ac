#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/text/Strings.h"
#include "engine/platform/DataReads.h"
#include "engine/platform/Files.h"
#include "engine/types/Errors.h"

namespace tools {

/// Replaces the file whole, or throws.
inline void WriteFile(const std::string& path, std::string_view bytes) {
    if (!engine::Files::Replace(path, bytes)) throw engine::Error(path + " cannot be written");
}

/// Notes the data files that a tool reads while it lives, for the build's DEPFILE, so that an edit reruns the tool
/// only where the edit touches what it read. There is one at a time.
class DataDependencies {
public:
    DataDependencies() {
        engine::Files::OnDataRead([this](const std::string& path) { inputs.insert(path); });
    }
    DataDependencies(const DataDependencies&) = delete;
    DataDependencies& operator=(const DataDependencies&) = delete;
    ~DataDependencies() { engine::Files::OnDataRead(nullptr); }

    /// Writes the rule that `outputs` depend on what was read. A scene's place in the build list and the build
    /// information change nothing that a tool makes, and both change often, so they are left out.
    void WriteRule(const std::string& depfile, const std::vector<std::string>& outputs) const {
        std::string rule;
        for (const std::string& output : outputs) rule += Escaped(output) + " ";
        rule += ":";
        for (const std::string& input : inputs) {
            if (!input.ends_with("/build_list.json") && input.find("/Version/") == std::string::npos)
                rule += " " + Escaped(input);
        }
        WriteFile(depfile, rule + "\n");
    }

private:
    static std::string Escaped(std::string_view path) { return VelmoraCore::Text::ReplaceAll(path, " ", "\\ "); }

    std::set<std::string> inputs;
};

}  // namespace tools
