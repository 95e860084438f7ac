#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/types/Errors.h"

/// Things that stand still, sorted into square cells on the ground plane, so that whoever walks among them need only
/// look at the nine cells around it. The things stay in their owner's list; the grid deals in indices.
class CellGrid {
public:
    explicit CellGrid(float cellEdge) : gridSize(cellEdge) {}

    /// Lays at least one cell over the items and reorders them cell by cell. An item on a border goes to the earlier
    /// cell. The origin is the items' lowest x and z, or `latestOrigin` where that is lower.
    template <class Item, class PositionOf>
    void Sort(std::vector<Item>& items, PositionOf positionOf, engine::Vector2 latestOrigin = Unbounded) {
        engine::Vector2 lowest = latestOrigin, highest = -latestOrigin;
        for (const Item& item : items) {
            lowest = Min(lowest, XZ(positionOf(item)));
            highest = Max(highest, XZ(positionOf(item)));
        }
        Cover(lowest, highest, engine::CountOf(items));

        const auto homeOf = [&](const Item& item) { return HomeCell(positionOf(item)); };
        std::ranges::stable_sort(items, {}, homeOf);
        for (int i = 0; i < engine::CountOf(items); ++i) Place(i, homeOf(items[i]));
    }

    /// The indices of the items in the cell of `position` and its neighbours, which become the active ones. They are
    /// only gathered anew when it has moved to another cell.
    std::span<const int> ActivateAround(engine::Vector3 position);
    std::span<const int> Active() const { return active; }
    /// Leaves none active until the next `ActivateAround`.
    void Deactivate();

    int Columns() const { return xCells; }
    int Rows() const { return yCells; }

private:
    struct Run {
        int start = 0, count = 0;
    };

    static constexpr engine::Vector2 Unbounded{1e6f, 1e6f};
    static constexpr engine::Vector2Int NoCell{-1, -1};

    void Cover(engine::Vector2 lowest, engine::Vector2 highest, int itemCount);
    int HomeCell(engine::Vector3 position) const;
    void Place(int item, int cell);

    float gridSize;
    engine::Vector2 min;
    int xCells = 1, yCells = 1;
    std::vector<Run> cellInfo{1};  ///< Row by row.
    engine::Vector2Int playerCell = NoCell;
    std::vector<int> active;
};
