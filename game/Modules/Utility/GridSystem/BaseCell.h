#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

#include <cstdint>
#include <map>

namespace Modules::Utility::GridSystem {

class BaseTile;

// One cell of the grid: holds at most one tile per layer.
class BaseCell : public Engine::Component {
public:
    int32_t X() const { return _x; }
    int32_t Y() const { return _y; }

    // Takes its coordinates, gives every layer an empty entry and moves to its place on the grid.
    virtual void InitCell(int32_t x, int32_t y, int32_t layerCount);
    // True when no live tile occupies the layer.
    virtual bool IsCellReachable(int32_t layer) const;

    // Null when the layer holds no tile or its tile was destroyed.
    BaseTile* GetCurrentTile(int32_t layer) const;
    // Moves the tile here on its layer, taking it out of its previous cell and evicting any tile that held
    // the layer, so each side's reference always names the other.
    void SetCurrentTile(BaseTile& tile);
    // Clears only this cell's side; the tile keeps its reference.
    void SetCurrentTileToNull(int32_t layer);

private:
    std::map<int32_t, Engine::Ref<BaseTile>> _currentTiles;
    int32_t _x = 0;
    int32_t _y = 0;
};

} // namespace Modules::Utility::GridSystem
