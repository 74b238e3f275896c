/*
 * Checks turning a direction by a number of 45 degree steps, and its angle in degrees, where Up is
 * 0 and angles grow clockwise.
 */
#include "Modules/Utils/GeneralUtils/DirectionExtension.h"

#include <gtest/gtest.h>

using namespace Modules::Utils::GeneralUtils;

// Eight steps make a full turn, so -8 and 16 change nothing. Left is step 6, and 6 + 3 = 9 wraps
// to 1, UpRight; Down is step 4, and 4 - 6 = -2 wraps to 6, Left.
TEST(DirectionExtensionTest, RotateWrapsBothWays) {
    const struct {
        Direction from;
        int amount;
        Direction to;
    } cases[] = {
        {Direction::Up, -1, Direction::UpLeft},
        {Direction::Left, 3, Direction::UpRight},
        {Direction::Up, -8, Direction::Up},
        {Direction::UpLeft, 1, Direction::Up},
        {Direction::Right, 16, Direction::Right},
        {Direction::Down, -6, Direction::Left},
        {Direction::DownLeft, 0, Direction::DownLeft},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DirectionExtension::Rotate(c.from, c.amount), c.to)
            << Engine::EnumToString(c.from) << " " << c.amount;
}

TEST(DirectionExtensionTest, ToEulerIs45DegreesAStep) {
    EXPECT_EQ(DirectionExtension::ToEuler(Direction::Up), 0);
    EXPECT_EQ(DirectionExtension::ToEuler(Direction::Right), 90);
    EXPECT_EQ(DirectionExtension::ToEuler(Direction::UpLeft), 315);
}
