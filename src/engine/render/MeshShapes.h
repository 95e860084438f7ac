#pragma once

#include "engine/render/Mesh.h"

namespace engine {

/// Replaces the contents of `mesh`.
void BuildShape(Mesh::Shape shape, Mesh& mesh);

}  // namespace engine
