/*
 * Hands the physics types to the given registry in two calls, Collider with its kinds first and
 * then the rest.
 */
#include "engine/physics/RegisterTypes.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/types/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Add<Collider, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, TerrainCollider>();
    registry.Add<PhysicMaterial, Rigidbody, CharacterController>();
}

}  // namespace engine
