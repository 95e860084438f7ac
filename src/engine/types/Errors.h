#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {

/// What the engine and the libraries throw. The loop logs whatever leaves a callback and goes on.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A caller passed something that makes no sense.
struct ArgumentError : Error {
    using Error::Error;
};

/// An empty or dead reference was used.
struct MissingObjectError : Error {
    using Error::Error;
};

struct IndexError : Error {
    using Error::Error;
};

struct InvalidCastError : Error {
    using Error::Error;
};

/// A data file is missing or wrong. The message names the file and, for JSON, the path within it.
struct DataError : Error {
    using Error::Error;
};

[[noreturn]] void ThrowBadIndex(std::ptrdiff_t index, std::size_t size);

/// `list[index]`, checked.
template <class List, class Index> constexpr decltype(auto) At(List&& list, Index index) {
    if (static_cast<std::size_t>(index) >= std::size(list)) {
        ThrowBadIndex(static_cast<std::ptrdiff_t>(index), std::size(list));
    }
    return list[static_cast<std::size_t>(index)];
}

/// The size of a list as an int, which is what game code counts in.
template <class List> constexpr int CountOf(const List& list) { return static_cast<int>(std::size(list)); }

}  // namespace engine
