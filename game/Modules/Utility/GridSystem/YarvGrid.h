#pragma once

#include "Modules/Utils/GeneralUtils/Direction.h"
#include "engine/Core/Object.h"

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Modules::Utility::GridSystem {

class BaseCell;

// A rectangular grid of cells on the ground plane, centred on the origin: x along world x, y along world z.
// The dimensions are shared by every grid, so one grid is live at a time.
class YarvGrid {
public:
    using Coordinate = std::pair<int32_t, int32_t>;

    // Folder of the cell and tile templates.
    static constexpr std::string_view PrefabBasePath = "GridPrefabs/";
    static constexpr std::string_view CELL_PREFAB_NAME = "Cell";
    // The template path of a cell or tile name.
    static std::string PrefabPath(std::string_view name);

    void InitGrid(int32_t width, int32_t height, int32_t spacingX, int32_t spacingY, int32_t layerCount);
    // Builds a cell from the "GridPrefabs/Cell" template for every coordinate, under a new "Cells" object.
    void InitCells();
    // Builds each tile from "GridPrefabs/" + its tile_name under a new "Tiles" object and places it in its
    // cell; once all are placed, each tile's AfterAllTilesInit runs in creation order. A tile whose cell
    // does not exist throws std::out_of_range before the tile is built.
    void InitTiles(std::span<const nlohmann::ordered_json> tileDatas);

    // Null out of bounds, and for a cell that was destroyed.
    BaseCell* GetCell(int32_t x, int32_t y) const;
    // False out of bounds, else the cell's answer.
    bool IsCellReachable(int32_t x, int32_t y, int32_t layer) const;
    // Walks from the start while the next cell is reachable; the start itself is not tested. A direction
    // without a step (the diagonals) returns the start.
    Coordinate GetLastReachableCellToDirection(int32_t x, int32_t y, int32_t layer,
                                               Utils::GeneralUtils::Direction direction) const;
    // One step; diagonals do not step. A step beyond the 32-bit range throws std::out_of_range.
    Coordinate GetNextCoordinateToDirection(int32_t x, int32_t y,
                                            Utils::GeneralUtils::Direction direction) const;

    // Height 0; with width 3 and spacing 2 the columns stand at x = -2, 0, 2.
    static glm::vec3 GetCellPosition(int32_t x, int32_t y);
    static bool IsInBounds(int32_t x, int32_t y);

    static void Reset();

private:
    BaseCell& RequireCell(int32_t x, int32_t y) const;

    static inline int32_t _width = 0;
    static inline int32_t _height = 0;
    static inline int32_t _layerCount = 0;
    static inline int32_t SPACING_X = 0;
    static inline int32_t SPACING_Y = 0;

    // Indexed [x][y].
    std::vector<std::vector<Engine::Ref<BaseCell>>> _cells;
};

} // namespace Modules::Utility::GridSystem
