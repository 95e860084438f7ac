/*
 * Declares the call that adds the sound components to a registry.
 */
#pragma once

namespace engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
