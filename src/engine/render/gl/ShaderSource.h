#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine::gl {

/// Gets the words of a `#pragma` line after the first, and throws if it does not know them.
using PragmaReader = std::function<void(std::span<const std::string_view> words)>;

/// Makes plain GLSL of a shader file: fills in each `#include` from data/shaders once, takes out the `#pragma`
/// lines and gives each storage block a binding. Throws `DataError` with the line of a fault.
std::string Preprocess(std::string_view text, const PragmaReader& readPragma);

/// Throws `DataError` unless all of `word` is a number.
float ParseNumber(std::string_view word);

}  // namespace engine::gl
