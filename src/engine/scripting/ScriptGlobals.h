#pragma once

#include <string_view>
#include <vector>

/// The variables that all state machines share for the run. They are declared in data/script_globals.json.
namespace engine::ScriptGlobals {

/// Null if none has that name. The variable never moves.
float* FindFloat(std::string_view name);
std::vector<bool>* FindBoolArray(std::string_view name);

}  // namespace engine::ScriptGlobals
