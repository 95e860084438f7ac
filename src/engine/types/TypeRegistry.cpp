/*
 * Keeps one process-wide index of type descriptions, grouped by module and searched by name.
 * Constructing a TypeRegistry finds or makes its module, and Add then stamps a type with the
 * module's name, lists it there and indexes it. Both Find overloads read that index through
 * FindDerived.
 */
#include "engine/types/TypeRegistry.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {

struct Registry {
    // A deque keeps its elements in place as it grows; moduleList and the reference held by each
    // TypeRegistry depend on that.
    std::deque<TypeRegistry::Module> modules;
    std::vector<const TypeRegistry::Module*> moduleList;
    /// Each type is under its full name and its plain name, in order of registration.
    std::unordered_map<std::string_view, std::vector<const Type*>> byName;
};

Registry& TheRegistry() {
    // Never destroyed, so lookups still work while other statics are being torn down.
    static auto& registry = *new Registry;
    return registry;
}

TypeRegistry::Module& ModuleNamed(std::string_view name) {
    Registry& registry = TheRegistry();
    for (auto& module : registry.modules) {
        if (module.name == name) return module;
    }
    registry.moduleList.push_back(&registry.modules.emplace_back(TypeRegistry::Module{std::string(name)}));
    return registry.modules.back();
}

const Type* FindDerived(std::string_view name, const Type* base) {
    const auto found = TheRegistry().byName.find(name);
    if (found == TheRegistry().byName.end()) return nullptr;
    const Type* first = nullptr;
    for (const Type* type : found->second) {
        if (base && !type->IsA(*base)) continue;
        // A full-name match wins even over an earlier plain one: with "Ui.Panel" and then "Panel"
        // registered, "Panel" finds the second.
        if (type->FullName() == name) return type;
        if (!first) first = type;
    }
    return first;
}

}  // namespace

TypeRegistry::TypeRegistry(std::string_view moduleName) : module(ModuleNamed(moduleName)) {}

void TypeRegistry::Add(const Type& type) {
    // A module name marks a type as registered, so the first module to add it keeps it.
    if (!type.moduleName.empty()) return;
    const_cast<Type&>(type).moduleName = module.name;
    module.types.push_back(&type);
    // The keys are views, so the text of the names must live as long as the registry.
    TheRegistry().byName[type.FullName()].push_back(&type);
    if (type.Name() != type.FullName()) TheRegistry().byName[type.Name()].push_back(&type);
}

const Type& TypeRegistry::AddNamespace(std::string_view fullName, void (*describe)(TypeBuilder<void>&)) {
    // Find also matches plain names, hence the second test of the full name.
    if (const Type* known = Find(fullName); known && known->FullName() == fullName) return *known;
    Type& type = *new Type;
    type.traits.id = &typeid(void);
    type.fullName = fullName;
    // Without a dot, rfind gives npos, and adding one wraps to 0, which keeps the whole name.
    type.name = fullName.substr(fullName.rfind('.') + 1);
    type.isDescribed = true;
    TypeBuilder<void> builder(type);
    describe(builder);
    Add(type);
    return type;
}

const std::vector<const TypeRegistry::Module*>& TypeRegistry::Modules() { return TheRegistry().moduleList; }
const Type* TypeRegistry::Find(std::string_view name) { return FindDerived(name, nullptr); }
const Type* TypeRegistry::Find(std::string_view name, const Type& base) { return FindDerived(name, &base); }

}  // namespace engine
