/*
 * Declares the call that enters the player's types into a registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterPlayerTypes(engine::TypeRegistry& registry);
