/*
 * Declares the single call that registers the render types and loaders.
 */
#pragma once

namespace engine {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
