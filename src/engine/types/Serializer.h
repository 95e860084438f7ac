#pragma once

#include "engine/types/Json.h"
#include "engine/types/Type.h"

/// Described values to JSON text and back, for what the game stores. A type's `OnBeforeWrite` and `OnAfterRead`
/// are called around it. Enumerations are written as numbers and references as null.
namespace engine::Serializer {

Json Write(const Type& type, const void* value);
/// Unknown members are skipped and missing ones keep their values. Anything else that is wrong throws `DataError`.
void Read(std::string_view text, const Type& type, void* value);

template <class T> std::string ToJson(const T& value, bool pretty = false) {
    return Write(TypeOf<T>(), &value).Dump(pretty);
}

template <class T> T FromJson(std::string_view text) {
    T value{};
    Read(text, TypeOf<T>(), &value);
    return value;
}

}  // namespace engine::Serializer
