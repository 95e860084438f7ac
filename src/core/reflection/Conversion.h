#pragma once

#include "core/reflection/Members.h"

/// Implicit conversions chosen at run time: those that widen a number, and the public static methods named
/// "op_Implicit" of either type. The answer for each pair of types is cached. Main thread only.
namespace VelmoraCore::Reflection::Conversion {

bool CanConvert(const engine::Type& origin, const engine::Type& destination);
/// The destination's operator, or else the origin's, or null. It must return exactly the destination.
const engine::MethodInfo* GetImplicitConversionMethod(const engine::Type& originType,
                                                      const engine::Type& destinationType);

/// No value stays none. Throws `InvalidCastError`.
engine::Value Convert(const engine::Value& value, const engine::Type& destination);

template <class T> T Convert(const engine::Value& value) {
    return Cast<T>(Convert(value, engine::TypeOf<engine::Boxed<T>>()));
}

}  // namespace VelmoraCore::Reflection::Conversion
