#pragma once

#include <cstring>
#include <type_traits>

namespace Unsafe::Caster {

/// The first bytes of `target`, read as a `TResult`. Of the same type, that is the value itself.
template <class TSource, class TResult> TResult CastUnsafe(const TSource& target) {
    if constexpr (std::is_same_v<TSource, TResult>) {
        return target;
    } else {
        static_assert(std::is_trivially_copyable_v<TResult> && sizeof(TResult) <= sizeof(TSource));
        TResult result;
        std::memcpy(&result, &target, sizeof result);
        return result;
    }
}

}  // namespace Unsafe::Caster
