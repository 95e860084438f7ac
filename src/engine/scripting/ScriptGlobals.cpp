/*
 * Reads the shared variables from their data file on the first lookup and hands out pointers into
 * the maps. No entry is added or erased afterwards, and map nodes stay put, so the pointers remain
 * valid.
 */
#include "engine/scripting/ScriptGlobals.h"

#include "engine/platform/Files.h"
#include "engine/types/Data.h"

namespace engine::ScriptGlobals {
namespace {

// The transparent comparison lets `find` take a string view without building a string.
template <class T> using ByName = std::map<std::string, T, std::less<>>;

struct Variables {
    ByName<float> floats;
    ByName<std::vector<bool>> boolArrays;

    static void Describe(TypeBuilder<Variables>& type) {
        type.Field("floats", &Variables::floats);
        type.Field("boolArrays", &Variables::boolArrays);
    }
};

Variables& TheVariables() {
    // If reading throws, the next lookup tries again.
    static auto variables =
        Document("script_globals.json", Files::ReadData("script_globals.json")).Top().As<Variables>();
    return variables;
}

template <class T> T* Find(ByName<T>& variables, std::string_view name) {
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : &found->second;
}

}  // namespace

float* FindFloat(std::string_view name) { return Find(TheVariables().floats, name); }
std::vector<bool>* FindBoolArray(std::string_view name) { return Find(TheVariables().boolArrays, name); }

}  // namespace engine::ScriptGlobals
