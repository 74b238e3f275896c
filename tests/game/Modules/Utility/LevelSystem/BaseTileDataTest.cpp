/*
 * Checks how one tile is read from JSON text: Read parses the text and hands it to
 * BaseTileData::FromJson, with no files or engine state involved. Absent and null members leave
 * defaults in place, while a value of the wrong kind raises a runtime_error that names the
 * culprit.
 */
#include "Modules/Utility/LevelSystem/BaseTileData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Modules::Utility::LevelSystem;
using Modules::Utils::GeneralUtils::Direction;
using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;

class BaseTileDataTest : public ::testing::Test {
protected:
    static BaseTileData Read(const char* text) { return BaseTileData::FromJson(Json::parse(text)); }
};

TEST_F(BaseTileDataTest, MembersMatchInAnyCaseAndTheRotationReadsAsNumberOrName) {
    // The members are out of order and in mixed case, and the unknown "extra" must be skipped
    // without an error.
    const BaseTileData byNumber = Read(
        R"({"Y_COORD": 4, "tile_name": "Rock", "X_Coord": 3, "current_layer": 2, "rotation": 6, "extra": 1})");
    EXPECT_EQ(byNumber.tile_name, "Rock");
    EXPECT_EQ(byNumber.x_coord, 3);
    EXPECT_EQ(byNumber.y_coord, 4);
    EXPECT_EQ(byNumber.current_layer, 2);
    EXPECT_EQ(byNumber.rotation, Direction::Left);
    EXPECT_EQ(Read(R"({"Rotation": "downRight"})").rotation, Direction::DownRight);
}

TEST_F(BaseTileDataTest, AbsentAndNullMembersKeepTheirDefaults) {
    // A null counts as absent for text, number and rotation alike, so both inputs must give the
    // same tile.
    for (const char* text : {"{}", R"({"tile_name": null, "x_coord": null, "rotation": null})"}) {
        const BaseTileData data = Read(text);
        EXPECT_EQ(data.tile_name, "") << text;
        EXPECT_EQ(data.x_coord, 0) << text;
        EXPECT_EQ(data.rotation, Direction::Up) << text;
    }
}

TEST_F(BaseTileDataTest, CoordinatesTakeTheWhole32BitRange) {
    const BaseTileData data = Read(R"({"x_coord": 2147483647, "y_coord": -2147483648})");
    EXPECT_EQ(data.x_coord, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    EXPECT_EQ(data.y_coord, -2147483647 - 1);
}

TEST_F(BaseTileDataTest, ValuesOfTheWrongKindAreErrorsNamingTheMember) {
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {R"({"tile_name": 3})", "tile_name"},
        {R"({"x_coord": "3"})", "x_coord"},
        {R"({"y_coord": 1.5})", "y_coord"},
        {R"({"current_layer": 2147483648})", "current_layer"},
        {R"({"x_coord": -2147483649})", "x_coord"},
        {R"({"rotation": "Sideways"})", "Sideways"},
        {"[]", "not a JSON object"},
    };
    // The two large numbers lie one step outside the 32-bit range on either side, so they must be
    // refused and not wrapped.
    for (const auto& c : cases) {
        try {
            Read(c.text);
            ADD_FAILURE() << "expected an error for " << c.text;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.named)) << c.text;
        }
    }
}
