#pragma once

#include <string_view>

namespace bench {

/// Makes this program start as the least that the game could: it opens a window with an ES 3.1 context, clears and
/// reads back one frame, says "ready" and quits.
inline constexpr std::string_view BareStartArgument = "--bare-start";

/// Returns the process's exit status.
int BareStart();

}  // namespace bench
