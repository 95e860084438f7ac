/*
 * Declares the single entry point that registers the touch types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterTouchTypes(engine::TypeRegistry& registry);
