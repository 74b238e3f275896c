/*
 * Keeps the two-way link between a cell and its tile on each layer, and puts the cell at its grid
 * position.
 */
#include "Modules/Utility/GridSystem/BaseCell.h"

#include "Modules/Utility/GridSystem/BaseTile.h"
#include "Modules/Utility/GridSystem/YarvGrid.h"
#include "engine/Core/Transform.h"

namespace Modules::Utility::GridSystem {

void BaseCell::InitCell(int32_t x, int32_t y, int32_t layerCount) {
    _x = x;
    _y = y;
    // try_emplace leaves an existing entry alone, so a tile already set survives this loop.
    for (int32_t layer = 0; layer < layerCount; ++layer)
        _currentTiles.try_emplace(layer);
    GetTransform().SetPosition(YarvGrid::GetCellPosition(x, y));
}

bool BaseCell::IsCellReachable(int32_t layer) const {
    return GetCurrentTile(layer) == nullptr;
}

BaseTile* BaseCell::GetCurrentTile(int32_t layer) const {
    auto entry = _currentTiles.find(layer);
    return entry == _currentTiles.end() ? nullptr : entry->second.Get();
}

void BaseCell::SetCurrentTile(BaseTile& tile) {
    const int32_t layer = tile.Layer();
    // Both old links are cut before the new one is made. For a tile that is already here, this
    // clears its own currentCell, and the assignments below restore it.
    if (BaseTile* evicted = GetCurrentTile(layer))
        evicted->currentCell.Reset();
    if (BaseCell* previous = tile.currentCell.Get())
        previous->SetCurrentTileToNull(layer);
    tile.currentCell = this;
    _currentTiles[layer] = &tile;
}

void BaseCell::SetCurrentTileToNull(int32_t layer) {
    _currentTiles[layer].Reset();
}

} // namespace Modules::Utility::GridSystem
