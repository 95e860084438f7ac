/*
 * Declares the registration of the physics types, needing only the registry's name.
 */
#pragma once

namespace engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
