/*
 * Maps positions to cells, for the items and for whoever walks among them. `Cover` lays out empty
 * cells, `HomeCell` finds an item's cell and `Place` records it there, after which
 * `ActivateAround` joins the runs of the neighbouring cells.
 */
#include "game/values/CellGrid.h"

using namespace engine;

std::span<const int> CellGrid::ActivateAround(Vector3 position) {
    // Clamping to one past the last cell keeps the far border awake for someone who stands beyond it.
    const Vector2 cells = (XZ(position) - min) / gridSize;
    const Vector2Int cell{Math::ClampInt(Math::FloorToInt(cells.x), 0, xCells),
                          Math::ClampInt(Math::FloorToInt(cells.y), 0, yCells)};
    if (cell == playerCell) return active;

    playerCell = cell;
    active.clear();
    for (int column = std::max(cell.x - 1, 0); column <= std::min(cell.x + 1, xCells - 1); ++column) {
        for (int row = std::max(cell.y - 1, 0); row <= std::min(cell.y + 1, yCells - 1); ++row) {
            const Run run = cellInfo[column + row * xCells];
            for (int i = 0; i < run.count; ++i) active.push_back(run.start + i);
        }
    }
    return active;
}

void CellGrid::Deactivate() {
    playerCell = NoCell;
    active.clear();
}

void CellGrid::Cover(Vector2 lowest, Vector2 highest, int itemCount) {
    min = lowest;
    xCells = std::max(Math::CeilToInt((highest.x - lowest.x) / gridSize), 1);
    yCells = std::max(Math::CeilToInt((highest.y - lowest.y) / gridSize), 1);
    cellInfo.assign(static_cast<std::size_t>(xCells) * yCells, {});
    active.reserve(itemCount);
    // Indices gathered earlier would no longer match the reordered items.
    Deactivate();
}

int CellGrid::HomeCell(Vector3 position) const {
    // With an edge of 10, an offset of 10 rounds up to 1 and gives column 0, while 10.5 gives
    // column 1.
    const Vector2 cells = (XZ(position) - min) / gridSize;
    return Math::ClampInt(Math::CeilToInt(cells.x), 1, xCells) - 1 +
           (Math::ClampInt(Math::CeilToInt(cells.y), 1, yCells) - 1) * xCells;
}

void CellGrid::Place(int item, int cell) {
    Run& run = cellInfo[cell];
    // Items arrive sorted by cell, so the first index and a count describe the whole run.
    if (run.count++ == 0) run.start = item;
}
