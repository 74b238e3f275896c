/*
 * Checks what a tile takes from its level entry: layer, position and rotation. The tile is
 * instantiated from its registered template, and Init then applies the entry using the grid
 * dimensions that were set up beforehand.
 */
#include "Modules/Utility/GridSystem/BaseTile.h"

#include "Modules/Utility/GridSystem/BaseCell.h"
#include "Modules/Utility/GridSystem/YarvGrid.h"
#include "TileEntry.h"
#include "engine/Core/Template.h"
#include "support/GameTest.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

using namespace Modules::Utility::GridSystem;

class BaseTileTest : public GameTest {
protected:
    // The temporary grid is gone after this statement, but the dimensions it sets are shared, and
    // Init positions tiles by them.
    BaseTileTest() { YarvGrid().InitGrid(3, 2, 2, 4, 4); }

    BaseTile& tile = *Engine::Instantiate(Engine::Templates::Get(YarvGrid::PrefabPath(TestTile::TILE_NAME)))
                          .GetComponent<BaseTile>();
};

TEST_F(BaseTileTest, InitTakesTheLayerAndStandsOnItsCell) {
    tile.Init(TileEntry(2, 1, 3));
    EXPECT_EQ(tile.Layer(), 3);
    // On the 3 x 2 grid with spacings 2 and 4, x is (2 - 1) * 2 = 2 and z is (1 - 0.5) * 4 = 2.
    EXPECT_EQ(tile.GetTransform().GetPosition(), glm::vec3(2, 0, 2));
    // Init moves the tile but does not register it with a cell.
    EXPECT_FALSE(tile.currentCell);
}

TEST_F(BaseTileTest, RotationTurnsByEighthsAboutTheVerticalAxis) {
    const struct {
        // Counts wrap modulo 8, also for negatives: 9 becomes 1 (45 degrees), while -1 and
        // 2147483647 both become 7 (315 degrees).
        int32_t rotation;
        float degrees;
    } cases[] = {{0, 0}, {2, 90}, {5, 225}, {9, 45}, {-1, 315}, {2147483647, 315}};
    for (const auto& c : cases) {
        tile.Init(TileEntry(0, 0, 0, c.rotation));
        const float radians = c.degrees * glm::pi<float>() / 180.0f;
        const glm::vec3 forward = tile.GetTransform().Forward();
        EXPECT_NEAR(forward.x, std::sin(radians), 1e-5f) << c.rotation;
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << c.rotation;
        EXPECT_NEAR(forward.z, std::cos(radians), 1e-5f) << c.rotation;
    }
}
