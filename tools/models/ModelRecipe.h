#pragma once

#include "engine/types/Data.h"
#include "modelling/Glb.h"

/// Reads the recipes in art/models; docs/models.md has the format. Every fault is a `DataError`.
namespace recipe {

/// A recipe's own "parts" become a node called `name`.
modelling::Model ReadModel(const engine::Data& recipe, const std::string& name);

/// Adds a list of parts to a node of a model whose nodes are all in place.
void ReadParts(const engine::Data& parts, const engine::Data& recipe, modelling::Model& model, int node);
modelling::Surface ReadShape(const engine::Data& part);
modelling::Clip ReadClip(const engine::Data& clip, const modelling::Model& model);

/// The node that `name` names; `where` takes the blame if there is none.
int NodeNamed(const std::string& name, const modelling::Model& model, const engine::Data& where);
/// "Arm.R" for "Arm.L" and the other way about; any other name is its own twin.
std::string TwinName(std::string name);

}  // namespace recipe
