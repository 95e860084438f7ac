#pragma once

#include <string>

/// The latest lines of the log, over the lower left of the picture. It listens while hidden too.
namespace engine::LogConsole {

void SetVisible(bool visible);
void Clear();
/// What it shows, with colour markup.
std::string Text();

// For the loop.
void Start();
void Draw();
void Stop();

}  // namespace engine::LogConsole
