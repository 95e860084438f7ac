/*
 * Declares the call that enters the locale types in a registry.
 */
#pragma once

namespace engine {

class TypeRegistry;

void RegisterLocaleTypes(TypeRegistry& registry);

}  // namespace engine
