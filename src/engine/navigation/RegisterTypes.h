/*
 * Declares the entry point that registers the navigation types and loader.
 */
#pragma once

namespace engine {

class TypeRegistry;

void RegisterNavigationTypes(TypeRegistry& registry);

}  // namespace engine
