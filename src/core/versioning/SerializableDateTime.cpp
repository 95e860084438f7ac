/*
 * Describes the date to the engine's type system through its one text field, `value`.
 */
#include "core/versioning/SerializableDateTime.h"

#include "engine/types/Type.h"

namespace VelmoraCore::Utility {

void SerializableDateTime::Describe(engine::TypeBuilder<SerializableDateTime>& type) {
    type.Field("value", &SerializableDateTime::value);
}

}  // namespace VelmoraCore::Utility
