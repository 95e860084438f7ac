/*
 * Makes the emitter and listener components known to the type registry by one call.
 */
#include "engine/audio/RegisterTypes.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/types/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) { registry.Add<SoundEmitter, SoundListener>(); }

}  // namespace engine
