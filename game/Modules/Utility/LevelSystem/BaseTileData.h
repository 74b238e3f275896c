#pragma once

#include "Modules/Utils/GeneralUtils/Direction.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Modules::Utility::LevelSystem {

// One tile of a tile-grid level, as the level data's "tiles" entries hold it.
struct BaseTileData {
    // Names the tile's template under the grid's template folder.
    std::string tile_name;
    int32_t x_coord = 0;
    int32_t y_coord = 0;
    int32_t current_layer = 0;
    // Turns the tile about the vertical axis in steps of 45 degrees.
    Utils::GeneralUtils::Direction rotation = Utils::GeneralUtils::Direction::Up;

    // Members matched exactly, else ignoring case; unknown ones skipped, absent or null ones left at their
    // defaults; the rotation by number or name. A value of the wrong kind throws std::runtime_error.
    static BaseTileData FromJson(const nlohmann::ordered_json& json);
};

} // namespace Modules::Utility::LevelSystem
