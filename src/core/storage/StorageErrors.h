#pragma once

#include "engine/types/Errors.h"

namespace VelmoraCore::Persistence {

/// A file could not be read or written.
struct IOError : engine::Error {
    using Error::Error;
};

struct NotImplementedError : engine::Error {
    using Error::Error;
};

}  // namespace VelmoraCore::Persistence
