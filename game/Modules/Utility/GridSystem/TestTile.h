#pragma once

#include "Modules/Utility/GridSystem/BaseTile.h"

#include <string_view>

namespace Modules::Utility::GridSystem {

// A plain tile that only occupies its cell's layer; for test grids.
class TestTile final : public BaseTile {
public:
    static constexpr std::string_view TILE_NAME = "TestTile";
};

} // namespace Modules::Utility::GridSystem
