#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Modules::Utility::GridSystem {

class BaseCell;

// A piece on the grid; concrete tile kinds derive from it and are built from templates by name.
class BaseTile : public Engine::Component {
public:
    int32_t Layer() const { return _layer; }

    // Takes its layer, turn and place from one entry of the level's tile list.
    virtual void Init(const nlohmann::ordered_json& tileData);
    // Runs once every tile of the level is placed, so a tile can look at its neighbours.
    virtual void AfterAllTilesInit() {}

    // The cell holding this tile; written by BaseCell::SetCurrentTile.
    Engine::Ref<BaseCell> currentCell;

protected:
    // Only concrete tile kinds are made.
    BaseTile() = default;

private:
    int32_t _layer = 0;
};

} // namespace Modules::Utility::GridSystem
