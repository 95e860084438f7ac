#pragma once

#include <variant>

#include "engine/types/TypeRegistry.h"

namespace Kestrom {

/// Names the types whose static members are searched for a `CheatAttribute`.
struct CheatsFinder {
    using Member = std::variant<const engine::MethodInfo*, const engine::PropertyInfo*>;
    using Modules = std::vector<const engine::TypeRegistry::Module*>;

    bool AutoUpdateOnAssemblyReload = true;  ///< For tools that keep the list; the game does not read it.
    std::vector<std::string> FullyQualifiedTypes;

    static void Describe(engine::TypeBuilder<CheatsFinder>& type);

    /// Type by type, methods before properties, inherited ones included. Unknown names do no harm.
    std::vector<Member> GetMembers() const;
    /// In a tool, lists every type of the project's own that has a cheat. Does nothing while the game runs.
    void GatherTypes();
    /// Leaves out the modules of the engine and of its tools.
    static Modules GetUserCreatedAssemblies(Modules loaded);
};

}  // namespace Kestrom
