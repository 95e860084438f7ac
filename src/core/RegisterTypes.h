#pragma once

namespace core {

/// Registers the types and start-up hooks of this layer.
void RegisterTypes();

}  // namespace core
