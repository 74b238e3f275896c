/*
 * Exercises the two-way link between cells and tiles: a cell holds one tile per layer, and a tile
 * refers back to its cell. Placing goes through SetCurrentTile, which has to keep both ends in
 * step when a tile moves, is replaced or is placed twice. Clearing a layer and destroying a tile
 * are the cases in which just the cell's side is checked to be free.
 */
#include "Modules/Utility/GridSystem/BaseCell.h"

#include "Modules/Utility/GridSystem/TestTile.h"
#include "Modules/Utility/GridSystem/YarvGrid.h"
#include "TileEntry.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "support/GameTest.h"

using namespace Modules::Utility::GridSystem;

// Two neighbouring cells with two layers, and loose tiles to place in them.
class BaseCellTest : public GameTest {
protected:
    static YarvGrid MakeGrid() {
        YarvGrid grid;
        grid.InitGrid(2, 1, 1, 1, 2);
        grid.InitCells();
        return grid;
    }

    static TestTile& MakeTile(int32_t layer) {
        auto& tile = Engine::GameObject::Create("Tile").AddComponent<TestTile>();
        tile.Init(TileEntry(0, 0, layer));
        return tile;
    }

    // Must stay declared before the two references: members initialise in declaration order, and
    // both are looked up in this grid.
    YarvGrid grid = MakeGrid();
    BaseCell& first = *grid.GetCell(0, 0);
    BaseCell& second = *grid.GetCell(1, 0);
};

TEST_F(BaseCellTest, MovingATileEmptiesItsOldCell) {
    TestTile& tile = MakeTile(1);
    first.SetCurrentTile(tile);
    second.SetCurrentTile(tile);

    EXPECT_EQ(first.GetCurrentTile(1), nullptr);
    EXPECT_TRUE(first.IsCellReachable(1));
    EXPECT_EQ(second.GetCurrentTile(1), &tile);
    EXPECT_FALSE(second.IsCellReachable(1));
    EXPECT_EQ(tile.currentCell.Get(), &second);
}

TEST_F(BaseCellTest, APlacedTileEvictsTheHolderOfItsLayerOnly) {
    TestTile& holder = MakeTile(0);
    TestTile& other = MakeTile(1);
    TestTile& newcomer = MakeTile(0);
    first.SetCurrentTile(holder);
    first.SetCurrentTile(other);
    first.SetCurrentTile(newcomer);

    // Eviction clears the loser's back reference too, so it does not claim a cell that holds
    // another tile.
    EXPECT_FALSE(holder.currentCell);
    EXPECT_EQ(first.GetCurrentTile(0), &newcomer);
    EXPECT_EQ(first.GetCurrentTile(1), &other);
    EXPECT_EQ(other.currentCell.Get(), &first);
}

TEST_F(BaseCellTest, PlacingATileAgainInItsOwnCellKeepsBothSides) {
    TestTile& tile = MakeTile(0);
    first.SetCurrentTile(tile);
    // Old and new cell are the same here, so emptying the old one must not undo the placement.
    first.SetCurrentTile(tile);

    EXPECT_EQ(first.GetCurrentTile(0), &tile);
    EXPECT_EQ(tile.currentCell.Get(), &first);
}

TEST_F(BaseCellTest, ClearingALayerLeavesTheTilesReference) {
    TestTile& tile = MakeTile(0);
    first.SetCurrentTile(tile);
    // Works on the cell's side alone, unlike a move or an eviction.
    first.SetCurrentTileToNull(0);

    EXPECT_TRUE(first.IsCellReachable(0));
    EXPECT_EQ(tile.currentCell.Get(), &first);
}

TEST_F(BaseCellTest, ADestroyedTileLeavesItsCellReachable) {
    TestTile& tile = MakeTile(0);
    first.SetCurrentTile(tile);
    // The reference `tile` dangles from here on, so the checks ask the cell.
    Engine::DestroyImmediate(tile.GetGameObject());

    EXPECT_EQ(first.GetCurrentTile(0), nullptr);
    EXPECT_TRUE(first.IsCellReachable(0));
}
