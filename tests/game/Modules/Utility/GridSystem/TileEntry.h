#pragma once

#include "Modules/Utility/GridSystem/TestTile.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// One entry of a level's tile list, as the level data holds it.
inline nlohmann::ordered_json
TileEntry(int32_t x, int32_t y, int32_t layer = 0, int32_t rotation = 0,
          std::string name = std::string(Modules::Utility::GridSystem::TestTile::TILE_NAME)) {
    return {{"tile_name", name},
            {"x_coord", x},
            {"y_coord", y},
            {"current_layer", layer},
            {"rotation", rotation}};
}
