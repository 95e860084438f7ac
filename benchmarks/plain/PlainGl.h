#pragma once

// Plain OpenGL ES for the baselines, which go round the engine's renderer. They draw in the engine's context,
// since a process has one, and leave every binding as they found it or at its default.

#include <GLES3/gl31.h>

#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/render/GpuName.h"

namespace bench::plain {

/// Opens the window's context if the engine has not yet.
void RequireContext();

/// Compiles and links the stages, each given without its version line. Throws `engine::Error` with the driver's log.
engine::GpuName Link(std::initializer_list<std::pair<GLenum, std::string_view>> stages);

}  // namespace bench::plain
