/*
 * Covers the grid from set-up to use: InitGrid sets the dimensions, InitCells builds the cells
 * from them, and InitTiles builds tiles from level entries and places them. On top of that come
 * the queries for cells, reachability per layer, single steps and straight walks. The dimensions
 * are shared between grids while the cells belong to one, so the two can disagree, and the lookups
 * have to cope with that.
 */
#include "Modules/Utility/GridSystem/YarvGrid.h"

#include "Modules/Utility/GridSystem/BaseCell.h"
#include "Modules/Utility/GridSystem/TestTile.h"
#include "TileEntry.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Template.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Modules::Utility::GridSystem;
using Modules::Utils::GeneralUtils::Direction;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;

namespace {

// Logs its set-up steps, so the order of Init and AfterAllTilesInit across tiles shows.
class RecordingTile final : public BaseTile {
public:
    static constexpr const char* TILE_NAME = "RecordingTile";
    // Static because InitTiles creates the tiles itself and a test holds no handle to them.
    static inline std::vector<std::string> calls;

    void Init(const Json& tileData) override {
        BaseTile::Init(tileData);
        // The cell is read after the base Init, so "init -1" means the tile had not been placed at
        // that point.
        calls.push_back("init " + Position());
    }
    void AfterAllTilesInit() override { calls.push_back("after " + Position()); }

private:
    // -1 marks a tile without a cell; no real column has that number.
    std::string Position() const { return std::to_string(currentCell ? currentCell->X() : -1); }
};

} // namespace

class YarvGridTest : public GameTest {
protected:
    // The log is static and outlives a test, so it has to be emptied before the next one.
    YarvGridTest() { RecordingTile::calls.clear(); }

    void Build(int32_t width, int32_t height, int32_t spacingX = 1, int32_t spacingY = 1,
               int32_t layers = 2) {
        // Has to come before InitCells, which builds as many cells as these dimensions ask for.
        grid.InitGrid(width, height, spacingX, spacingY, layers);
        grid.InitCells();
    }

    // Fills the cells of the row y = 0 listed in xs with test tiles on layer 0.
    void Block(std::initializer_list<int32_t> xs) {
        std::vector<Json> tiles;
        for (int32_t x : xs)
            tiles.push_back(TileEntry(x, 0));
        // The cells must already exist, so Build has to run before Block.
        grid.InitTiles(tiles);
    }

    YarvGrid grid;
};

TEST_F(YarvGridTest, CellsStandCentredOnTheOrigin) {
    const struct {
        // A coordinate is offset by half of (count - 1), then scaled: column 0 of 3 with spacing 2
        // gives (0 - 1) * 2 = -2. With an even count the centre falls between cells, so column 0
        // of 2 with spacing 3 gives -0.5 * 3 = -1.5. Grid y becomes world z.
        int32_t width, height, spacingX, spacingY, x, y;
        glm::vec3 position;
    } cases[] = {
        {3, 2, 2, 4, 0, 0, {-2, 0, -2}},   {3, 2, 2, 4, 2, 1, {2, 0, 2}},    {3, 2, 2, 4, 1, 0, {0, 0, -2}},
        {2, 1, 3, 5, 0, 0, {-1.5f, 0, 0}}, {2, 1, 3, 5, 1, 0, {1.5f, 0, 0}},
    };
    for (const auto& c : cases) {
        // Rebuilds the same grid for each case, so the lookups below must return the new cells and
        // not those of the previous size.
        Build(c.width, c.height, c.spacingX, c.spacingY);
        const BaseCell* cell = grid.GetCell(c.x, c.y);
        ASSERT_NE(cell, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(YarvGrid::GetCellPosition(c.x, c.y), c.position) << c.x << "," << c.y;
        EXPECT_EQ(cell->GetTransform().GetPosition(), c.position) << c.x << "," << c.y;
        EXPECT_EQ(cell->X(), c.x);
        EXPECT_EQ(cell->Y(), c.y);
    }
}

TEST_F(YarvGridTest, InitCellsBuildsEveryCellFromItsTemplateUnderOneObject) {
    Build(3, 2);
    const Engine::Transform* cells = grid.GetCell(0, 0)->GetTransform().GetParent();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->GetGameObject().GetName(), "Cells");
    // 3 columns times 2 rows.
    EXPECT_EQ(cells->GetChildCount(), 6u);
    EXPECT_EQ(grid.GetCell(2, 1)->GetGameObject().GetName(), "Cell");
    EXPECT_EQ(grid.GetCell(2, 1)->GetTransform().GetParent(), cells);
}

TEST_F(YarvGridTest, CellsOutOfBoundsAreNoneAndUnreachable) {
    Build(3, 2);
    const struct {
        // Each side is passed by exactly one, and the last pair holds the 32-bit extremes, where
        // careless index arithmetic would overflow.
        int32_t x, y;
    } outside[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {-2147483647 - 1, 2147483647}};
    for (const auto& c : outside) {
        EXPECT_FALSE(YarvGrid::IsInBounds(c.x, c.y)) << c.x << "," << c.y;
        EXPECT_EQ(grid.GetCell(c.x, c.y), nullptr) << c.x << "," << c.y;
        EXPECT_FALSE(grid.IsCellReachable(c.x, c.y, 0)) << c.x << "," << c.y;
    }
    // The far corner is still inside, which fixes the upper limits at width - 1 and height - 1.
    EXPECT_TRUE(grid.IsCellReachable(2, 1, 0));
}

TEST_F(YarvGridTest, CellsThatNoLongerExistReadAsNone) {
    Build(2, 1);
    Engine::DestroyImmediate(grid.GetCell(0, 0)->GetGameObject());
    // Wider shared dimensions than the cells were built for.
    grid.InitGrid(3, 2, 1, 1, 2);

    // (0, 0) was destroyed. (2, 0) and (0, 1) lie within the new dimensions, but no cell was built
    // there, so a bounds check alone would not catch them.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{2, 0}, std::pair{0, 1}}) {
        EXPECT_EQ(grid.GetCell(x, y), nullptr) << x << "," << y;
        EXPECT_FALSE(grid.IsCellReachable(x, y, 0)) << x << "," << y;
    }
    // Changing the dimensions leaves the surviving cell in place.
    EXPECT_NE(grid.GetCell(1, 0), nullptr);
}

// No grid is built here: a step is plain arithmetic, checks no bounds, and returns its start for a
// diagonal.
TEST_F(YarvGridTest, StepsGoOneCellStraightAndNoneDiagonally) {
    const struct {
        Direction direction;
        YarvGrid::Coordinate next;
    } cases[] = {
        {Direction::Up, {5, 8}},       {Direction::Right, {6, 7}},   {Direction::Down, {5, 6}},
        {Direction::Left, {4, 7}},     {Direction::UpRight, {5, 7}}, {Direction::DownRight, {5, 7}},
        {Direction::DownLeft, {5, 7}}, {Direction::UpLeft, {5, 7}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.GetNextCoordinateToDirection(5, 7, c.direction), c.next)
            << Engine::EnumToString(c.direction);
}

TEST_F(YarvGridTest, AStepBeyondThe32BitRangeIsAnError) {
    // 2147483647 + 1 does not fit an int32_t; the step reports this instead of wrapping round to
    // the other end.
    EXPECT_THROW(grid.GetNextCoordinateToDirection(2147483647, 0, Direction::Right), std::out_of_range);
    EXPECT_THROW(grid.GetNextCoordinateToDirection(0, -2147483647 - 1, Direction::Down), std::out_of_range);
}

TEST_F(YarvGridTest, TheWalkStopsBeforeABlockedCellOrTheEdge) {
    // Row y = 0 of a 4 x 2 grid: (0, 0) to (2, 0) free, (3, 0) holds a tile on layer 0.
    Build(4, 2);
    Block({3});
    // The walk tests the next cell before entering it and returns the last one entered. From (0,
    // 0) to the right it enters (1, 0) and (2, 0) and stops before the tile in (3, 0). On layer 1
    // that cell is free, so it goes on to (3, 0) and stops at the edge. From (-1, 1) the first
    // step lands on (0, 1), which is inside, so the walk runs to (3, 1).
    const struct {
        const char* what;
        int32_t x, y, layer;
        Direction direction;
        YarvGrid::Coordinate last;
    } cases[] = {
        {"free cells up to a tile", 0, 0, 0, Direction::Right, {2, 0}},
        {"the tile's layer only", 0, 0, 1, Direction::Right, {3, 0}},
        {"up to the edge", 2, 0, 0, Direction::Left, {0, 0}},
        {"first step blocked", 2, 0, 0, Direction::Right, {2, 0}},
        {"first step out of bounds", 0, 0, 0, Direction::Down, {0, 0}},
        {"upwards", 1, 0, 0, Direction::Up, {1, 1}},
        {"the start is not tested", 3, 0, 0, Direction::Left, {0, 0}},
        {"from outside the grid", -1, 1, 0, Direction::Right, {3, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.GetLastReachableCellToDirection(c.x, c.y, c.layer, c.direction), c.last) << c.what;
}

TEST_F(YarvGridTest, AWalkWithoutAStepStaysAtItsStart) {
    Build(3, 3);
    // A diagonal step returns its own start, and (1, 1) is free. A walk that went on for as long
    // as the next cell is reachable would never end here.
    for (Direction diagonal :
         {Direction::UpRight, Direction::DownRight, Direction::DownLeft, Direction::UpLeft})
        EXPECT_EQ(grid.GetLastReachableCellToDirection(1, 1, 0, diagonal), YarvGrid::Coordinate(1, 1))
            << Engine::EnumToString(diagonal);
}

TEST_F(YarvGridTest, InitTilesBuildsTilesByNameAndPlacesThemInTheirCells) {
    Build(3, 2);
    // The first entry uses layer 1 and the second layer 0, so the checks below can tell occupied
    // layers from free ones.
    grid.InitTiles(std::vector<Json>{TileEntry(2, 1, 1, 2), TileEntry(0, 0)});

    BaseCell& cell = *grid.GetCell(2, 1);
    const BaseTile* tile = cell.GetCurrentTile(1);
    ASSERT_NE(tile, nullptr);
    // Shows that the entry's name picked the concrete tile type.
    EXPECT_NE(dynamic_cast<const TestTile*>(tile), nullptr);
    EXPECT_EQ(tile->currentCell.Get(), &cell);
    EXPECT_EQ(tile->Layer(), 1);
    EXPECT_EQ(tile->GetTransform().GetPosition(), cell.GetTransform().GetPosition());
    EXPECT_EQ(tile->GetTransform().GetParent()->GetGameObject().GetName(), "Tiles");
    // A tile blocks its own layer alone; layer 0 of the same cell stays free.
    EXPECT_TRUE(grid.IsCellReachable(2, 1, 0));
    EXPECT_FALSE(grid.IsCellReachable(2, 1, 1));
    EXPECT_FALSE(grid.IsCellReachable(0, 0, 0));
}

TEST_F(YarvGridTest, EveryTileIsPlacedBeforeAnyAfterAllTilesInitRuns) {
    // InitTiles finds a template by the path derived from the tile's name, so it has to be
    // registered under exactly that path first.
    Engine::Templates::Register(YarvGrid::PrefabPath(RecordingTile::TILE_NAME),
                                Engine::Template(RecordingTile::TILE_NAME, [](Engine::GameObject& root) {
                                    root.AddComponent<RecordingTile>();
                                }));
    Build(3, 1);
    grid.InitTiles(std::vector<Json>{TileEntry(2, 0, 0, 0, RecordingTile::TILE_NAME),
                                     TileEntry(0, 0, 0, 0, RecordingTile::TILE_NAME)});

    // Both tiles log -1 in Init, before placement, and their real columns in AfterAllTilesInit.
    // Both passes follow the order of the list, here column 2 before column 0.
    EXPECT_THAT(RecordingTile::calls, ElementsAre("init -1", "init -1", "after 2", "after 0"));
}

TEST_F(YarvGridTest, ATileWithoutATemplateOrACellIsAnErrorAndBuildsNothing) {
    Build(3, 2);
    const struct {
        Json entry;
        // Text the message must contain: the template path for a bad name, the coordinates for a
        // missing cell. "Cell" is what the grid's own cell objects are called, yet it is refused
        // as a tile name.
        const char* named;
    } cases[] = {
        {TileEntry(0, 0, 0, 0, "NoSuchTile"), "GridPrefabs/NoSuchTile"},
        {TileEntry(0, 0, 0, 0, "Cell"), "GridPrefabs/Cell"},
        {TileEntry(3, 0), "(3, 0)"},
        {TileEntry(0, -1), "(0, -1)"},
    };
    for (const auto& c : cases) {
        try {
            grid.InitTiles(std::vector<Json>{c.entry});
            ADD_FAILURE() << "expected an error naming " << c.named;
        } catch (const std::exception& error) {
            // The base class is caught because the test fixes the message and leaves the exact
            // type open.
            EXPECT_THAT(error.what(), HasSubstr(c.named));
        }
    }
    // After all four failures a "Tiles" parent may exist or not, but no half-built tile may be
    // left under it.
    for (const Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootObjects())
        EXPECT_TRUE(root->GetName() != "Tiles" || root->GetTransform().GetChildCount() == 0)
            << root->GetName();
}
