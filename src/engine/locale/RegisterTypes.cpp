/*
 * Adds `LocalizedText` to the type registry that the caller passes in.
 */
#include "engine/locale/RegisterTypes.h"

#include "engine/locale/LocalizedText.h"
#include "engine/types/TypeRegistry.h"

namespace engine {

void RegisterLocaleTypes(TypeRegistry& registry) { registry.Add<LocalizedText>(); }

}  // namespace engine
