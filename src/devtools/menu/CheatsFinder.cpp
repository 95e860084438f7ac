/*
 * Finds the static methods and properties marked with `CheatAttribute`. `GatherTypes` scans the
 * modules that `GetUserCreatedAssemblies` leaves and keeps the full names of the types that have
 * some; `GetMembers` looks those names up again and collects the marked members afresh on each
 * call.
 */
#include "devtools/menu/CheatsFinder.h"

#include <algorithm>

#include "core/reflection/Members.h"
#include "devtools/menu/CheatAttribute.h"
#include "engine/platform/Application.h"

using namespace engine;
using namespace VelmoraCore::Reflection;

namespace Kestrom {
namespace {

constexpr std::string_view PlatformModules[] = {"Engine", "Tools", "Tests", "Benchmarks"};
constexpr std::string_view ReservedPrefix = "Engine.";

std::vector<CheatsFinder::Member> CheatsOf(const Type& type) {
    using enum BindingFlags;
    constexpr BindingFlags AllStatic = Static | Public | NonPublic | FlattenHierarchy;
    std::vector<CheatsFinder::Member> cheats;
    const auto keepMarked = [&](const auto& members) {
        for (const auto* member : members) {
            if (member->template FindMark<CheatAttribute>()) cheats.emplace_back(member);
        }
    };
    keepMarked(GetMethods(type, AllStatic));
    keepMarked(GetProperties(type, AllStatic));
    return cheats;
}

}  // namespace

void CheatsFinder::Describe(TypeBuilder<CheatsFinder>& type) {
    type.Field("AutoUpdateOnAssemblyReload", &CheatsFinder::AutoUpdateOnAssemblyReload);
    type.Field("FullyQualifiedTypes", &CheatsFinder::FullyQualifiedTypes);
}

std::vector<CheatsFinder::Member> CheatsFinder::GetMembers() const {
    std::vector<Member> members;
    for (const std::string& name : FullyQualifiedTypes) {
        // A name that the registry does not know is skipped.
        if (const Type* type = TypeRegistry::Find(name))
            std::ranges::copy(CheatsOf(*type), std::back_inserter(members));
    }
    return members;
}

void CheatsFinder::GatherTypes() {
    // During play the list stays as it was. Otherwise it is rebuilt from nothing, so names added
    // by other means are lost.
    if (Application::IsPlaying()) return;
    FullyQualifiedTypes.clear();
    for (const TypeRegistry::Module* module : GetUserCreatedAssemblies(TypeRegistry::Modules())) {
        for (const Type* type : module->types) {
            if (!CheatsOf(*type).empty()) FullyQualifiedTypes.push_back(type->FullName());
        }
    }
}

// Filters its own copy of the list. The prefix ends in a dot, so "Engine.UI" goes by the prefix
// and "Engine" by the exact names, while "EngineExtras" would stay.
CheatsFinder::Modules CheatsFinder::GetUserCreatedAssemblies(Modules loaded) {
    std::erase_if(loaded, [](const TypeRegistry::Module* module) {
        return module->name.starts_with(ReservedPrefix) || std::ranges::count(PlatformModules, module->name) > 0;
    });
    return loaded;
}

}  // namespace Kestrom
