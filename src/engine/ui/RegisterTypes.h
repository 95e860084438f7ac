/*
 * Declares the call that registers the UI types.
 */
#pragma once

namespace engine {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
