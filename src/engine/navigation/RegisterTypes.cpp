/*
 * Registers the navigation types and the loader for NavMesh files.
 */
#include "engine/navigation/RegisterTypes.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/types/TypeRegistry.h"

namespace engine {

void RegisterNavigationTypes(TypeRegistry& registry) {
    registry.Add<NavMesh, NavMeshSurface, NavMeshAgent>();
    // The cast holds only because the loader is registered for the NavMesh type.
    Assets::AddLoader(NavMesh::Extension, TypeOf<NavMesh>(),
                      [](Asset& asset, std::string bytes) { static_cast<NavMesh&>(asset).Read(bytes); });
}

}  // namespace engine
