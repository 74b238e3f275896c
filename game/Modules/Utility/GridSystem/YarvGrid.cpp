/*
 * Builds the cells and tiles of a level and answers position and neighbour questions about them.
 * InitGrid stores the dimensions, InitCells creates one cell for each coordinate from them, and
 * InitTiles then puts tiles into those cells, so the three run in that order. The dimensions are
 * static while the cell table belongs to one instance, so a lookup has to agree with both. The
 * directional walk repeats a single step and asks the cell at each stop.
 */
#include "Modules/Utility/GridSystem/YarvGrid.h"

#include "Modules/Utility/GridSystem/BaseCell.h"
#include "Modules/Utility/GridSystem/BaseTile.h"
#include "Modules/Utility/LevelSystem/BaseTileData.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Template.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Modules::Utility::GridSystem {
namespace {

using Utils::GeneralUtils::Direction;

// Up raises y and Right raises x. The zero step of the default case is what the walk tests for to
// recognise a direction it can't follow.
YarvGrid::Coordinate Step(Direction direction) {
    switch (direction) {
    case Direction::Up:
        return {0, 1};
    case Direction::Right:
        return {1, 0};
    case Direction::Down:
        return {0, -1};
    case Direction::Left:
        return {-1, 0};
    default:
        return {0, 0};
    }
}

// Wide arithmetic: the products are exact for every 32-bit input.
float AxisPosition(int32_t coordinate, int32_t spacing, int32_t count) {
    // With spacing 2 and count 4 the span is 6, so coordinates 0 to 3 land at -3, -1, 1 and 3.
    // Halving as a double keeps the .5 of an odd span.
    const auto offset = static_cast<int64_t>(coordinate) * spacing;
    const auto span = static_cast<int64_t>(spacing) * (static_cast<int64_t>(count) - 1);
    return static_cast<float>(static_cast<double>(offset) - static_cast<double>(span) * 0.5);
}

std::string CoordinateText(int32_t x, int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Builds the grid template of this name under parent and returns the copy's component of type T.
template <typename T>
T& InstantiateComponent(std::string_view name, Engine::Transform& parent) {
    const std::string path = YarvGrid::PrefabPath(name);
    Engine::GameObject& copy = Engine::Instantiate(Engine::Templates::Get(path), &parent);
    if (T* component = copy.GetComponent<T>())
        return *component;
    // The copy already exists under parent, so it is removed before the throw; otherwise a failed
    // build would leave a stray object there.
    Engine::DestroyImmediate(copy);
    throw std::runtime_error("Template \"" + path + "\" does not build a grid piece of the expected kind");
}

} // namespace

void YarvGrid::InitGrid(int32_t width, int32_t height, int32_t spacingX, int32_t spacingY,
                        int32_t layerCount) {
    _width = width;
    _height = height;
    SPACING_X = spacingX;
    SPACING_Y = spacingY;
    _layerCount = layerCount;
}

void YarvGrid::InitCells() {
    _cells.clear();
    Engine::Transform& parent = Engine::GameObject::Create("Cells").GetTransform();
    for (int32_t x = 0; x < _width; ++x) {
        auto& column = _cells.emplace_back();
        for (int32_t y = 0; y < _height; ++y) {
            // x is the outer loop and y the inner one, so each cell lands at the [x][y] index that
            // GetCell reads.
            auto& cell = InstantiateComponent<BaseCell>(CELL_PREFAB_NAME, parent);
            cell.InitCell(x, y, _layerCount);
            column.emplace_back(cell);
        }
    }
}

void YarvGrid::InitTiles(std::span<const nlohmann::ordered_json> tileDatas) {
    Engine::Transform& parent = Engine::GameObject::Create("Tiles").GetTransform();
    std::vector<Engine::Ref<BaseTile>> tiles;
    for (const auto& entry : tileDatas) {
        const auto data = LevelSystem::BaseTileData::FromJson(entry);
        BaseCell& cell = RequireCell(data.x_coord, data.y_coord);
        auto& tile = InstantiateComponent<BaseTile>(data.tile_name, parent);
        tiles.emplace_back(tile);
        // Init gets the whole JSON entry, not the parsed base data, so a tile kind can read
        // members of its own.
        tile.Init(entry);
        cell.SetCurrentTile(tile);
    }
    // A tile's hook may destroy another tile, which then reads as gone.
    for (const auto& tile : tiles)
        if (tile)
            tile->AfterAllTilesInit();
}

// The tests run left to right: x is known to be non-negative and inside the table before _cells[x]
// is touched for its column length.
BaseCell* YarvGrid::GetCell(int32_t x, int32_t y) const {
    // The built cells are checked too: the shared dimensions may have changed since they were built.
    if (!IsInBounds(x, y) || std::cmp_greater_equal(x, _cells.size()) ||
        std::cmp_greater_equal(y, _cells[x].size()))
        return nullptr;
    return _cells[x][y].Get();
}

bool YarvGrid::IsCellReachable(int32_t x, int32_t y, int32_t layer) const {
    const BaseCell* cell = GetCell(x, y);
    return cell && cell->IsCellReachable(layer);
}

YarvGrid::Coordinate YarvGrid::GetLastReachableCellToDirection(int32_t x, int32_t y, int32_t layer,
                                                               Direction direction) const {
    // Without a step the walk would never leave a reachable start.
    if (Step(direction) == Coordinate{0, 0})
        return {x, y};
    Coordinate last{x, y};
    // The walk ends at the first unreachable cell, and the grid's edge counts as one. From (1, 0)
    // to the right, with (2, 0) and (3, 0) reachable and (4, 0) not, the result is (3, 0); with
    // (2, 0) blocked it is the start.
    for (Coordinate next = GetNextCoordinateToDirection(x, y, direction);
         IsCellReachable(next.first, next.second, layer);
         next = GetNextCoordinateToDirection(next.first, next.second, direction))
        last = next;
    return last;
}

YarvGrid::Coordinate YarvGrid::GetNextCoordinateToDirection(int32_t x, int32_t y, Direction direction) const {
    const auto [dx, dy] = Step(direction);
    // Added in 64 bits, so a step right from 2147483647 gives 2147483648 and is caught below
    // instead of overflowing.
    const int64_t nextX = static_cast<int64_t>(x) + dx;
    const int64_t nextY = static_cast<int64_t>(y) + dy;
    if (!std::in_range<int32_t>(nextX) || !std::in_range<int32_t>(nextY))
        throw std::out_of_range("Stepping " + Engine::EnumToString(direction) + " from " +
                                CoordinateText(x, y) + " leaves the 32-bit coordinates");
    return {static_cast<int32_t>(nextX), static_cast<int32_t>(nextY)};
}

std::string YarvGrid::PrefabPath(std::string_view name) {
    return std::string(PrefabBasePath) + std::string(name);
}

glm::vec3 YarvGrid::GetCellPosition(int32_t x, int32_t y) {
    return {AxisPosition(x, SPACING_X, _width), 0.0f, AxisPosition(y, SPACING_Y, _height)};
}

bool YarvGrid::IsInBounds(int32_t x, int32_t y) {
    return 0 <= x && x < _width && 0 <= y && y < _height;
}

// Clears the shared dimensions only, not the cell table of a grid. With width and height 0 nothing
// is in bounds, so GetCell returns null from then on.
void YarvGrid::Reset() {
    _width = 0;
    _height = 0;
    _layerCount = 0;
    SPACING_X = 0;
    SPACING_Y = 0;
}

// GetCell for callers that can't go on without a cell; a destroyed cell throws just like a missing
// one.
BaseCell& YarvGrid::RequireCell(int32_t x, int32_t y) const {
    if (BaseCell* cell = GetCell(x, y))
        return *cell;
    throw std::out_of_range("The grid has no cell at " + CoordinateText(x, y));
}

} // namespace Modules::Utility::GridSystem
