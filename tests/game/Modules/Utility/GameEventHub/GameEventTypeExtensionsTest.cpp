/*
 * Pins the table that turns game events into analytics names. The three level events have a name,
 * a move count update yields nullopt, and a number outside the enumeration throws, so a missing
 * name and an invalid event stay distinguishable.
 */
#include "Modules/Utility/GameEventHub/GameEventTypeExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Modules::Utility::GameEventHub::GameEventType;
using Modules::Utility::GameEventHub::GameEventTypeExtensions;

TEST(GameEventTypeExtensionsTest, EveryMemberHasItsAnalyticsNameOrNone) {
    const struct {
        GameEventType type;
        std::optional<std::string> name;
    } cases[] = {
        {GameEventType::LevelStart, "level_start"},
        {GameEventType::LevelSuccess, "level_success"},
        {GameEventType::LevelFail, "level_fail"},
        {GameEventType::MoveCountUpdate, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameEventTypeExtensions::ToAnalyticsName(c.type), c.name) << Engine::EnumToString(c.type);
}

TEST(GameEventTypeExtensionsTest, AValueOutsideTheEnumerationIsAnErrorNamingIt) {
    // The cast accepts both numbers, so it is the lookup itself that has to refuse them.
    for (const int32_t value : {4, -1}) {
        try {
            GameEventTypeExtensions::ToAnalyticsName(static_cast<GameEventType>(value));
            // Reached when nothing was thrown; it records a failure and lets the loop go on.
            ADD_FAILURE() << value << " has a name";
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(error.what(), "Value " + std::to_string(value) +
                                        " doesn't exist in GameEventType to AnalyticsName map.");
        }
    }
}
