/*
 * Gives static access to the current level's float grid and keeps the on and off states of change
 * areas. OnCreate publishes the manager in Inst and, if no grid is assigned, looks for the baked
 * one; without a grid, queries get fallback values. ChangeArea::IsValid reads the states back
 * through GetAreaState, so a change takes effect at the next query.
 */
#include "game/player/floatgrid/FloatGridManager.h"

#include "engine/assets/Scenes.h"
#include "game/player/floatgrid/FloatGridBake.h"

using namespace engine;

namespace {

// The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, bool, std::less<>> areaStates;

const FloatGrid* CurrentGrid() { return FloatGridManager::Inst ? FloatGridManager::Inst->grid.Get() : nullptr; }

}  // namespace

void FloatGridManager::Describe(TypeBuilder<FloatGridManager>& type) {
    type.Field("drawGridGizmos", &FloatGridManager::drawGridGizmos);
    type.Field("gridSize", &FloatGridManager::gridSize).AtLeast(0.1);
    type.Field("smoothIterations", &FloatGridManager::smoothIterations);
    type.Field("grid", &FloatGridManager::grid);
    type.Method("ChangeAreaState", &ChangeAreaState);
}

float FloatGridManager::GetHeight(Vector3 playerPos) {
    const FloatGrid* current = CurrentGrid();
    return current ? current->GetHeight(playerPos) : Math::Lowest;
}

Vector3 FloatGridManager::GetNormal(Vector3 playerPos) {
    const FloatGrid* current = CurrentGrid();
    return current ? current->GetNormal(playerPos) : Vector3::Up;
}

void FloatGridManager::ChangeAreaState(std::string_view name, bool active) {
    // Switches call this every frame, so a known name must not be copied.
    if (const auto known = areaStates.find(name); known != areaStates.end()) known->second = active;
    else areaStates.emplace(name, active);
}

bool FloatGridManager::GetAreaState(std::string_view name) {
    const auto known = areaStates.find(name);
    // A name that was never set counts as off.
    return known != areaStates.end() && known->second;
}

// An assigned grid is kept. A scene outside the build list that has no baked file ends up without
// a grid.
void FloatGridManager::OnCreate() {
    Inst = this;
    const std::string baked = FloatGrid::BakedPath(Scenes::ActiveName());
    // Every scene of the build list is baked, so there a missing file is an error.
    if (!grid && (Scenes::ActiveIndex() >= 0 || Assets::Exists(baked))) grid = Assets::Load<FloatGrid>(baked);
}

void FloatGridManager::OnDrawGizmos() {
    if (drawGridGizmos && grid) grid->Draw();
}

void FloatGridManager::ScanScene() {
    // The bake dereferences the grid, so one must exist first; an existing one is refilled in
    // place.
    if (!grid) grid = Assets::Create<FloatGrid>(*this);
    Floating::Bake(*this);
}
