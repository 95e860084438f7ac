#pragma once

namespace game {

/// Registers the types and start-up hooks of this layer and of the libraries under it.
void RegisterTypes();

}  // namespace game
