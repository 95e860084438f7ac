/*
 * Declares the one call that registers the swarm's types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterSwarmTypes(engine::TypeRegistry& registry);
