/*
 * Declares the function that registers the virtual camera with a registry.
 */
#pragma once

namespace engine {

class TypeRegistry;

void RegisterVirtualCameraTypes(TypeRegistry& registry);

}  // namespace engine
