/*
 * Declares the camera's registration function, with the registry only forward-declared.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterCameraTypes(engine::TypeRegistry& registry);
