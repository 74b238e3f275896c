/*
 * Checks how the play scene's values are read from JSON. The first test holds the shipped file to
 * the slot order and curve lengths that are expected of it. The others change a copy of that file,
 * or replace it with an empty one, and look at the value read or the error raised. Failures must
 * be runtime errors whose text names the member at fault, and loading by path also puts the
 * resource's name in front.
 */
#include "Scenes/PlaySceneValues.h"

#include "engine/Storage/Resources.h"
#include "support/ResourceFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using Game::PlaySceneValues;

class PlaySceneValuesTest : public ::testing::Test {
protected:
    // Puts the resource settings back after each test, so that a folder swapped in by one does not
    // reach the next.
    void TearDown() override { Engine::Resources::Reset(); }

    // Returns the document by value, so a test may change what it gets freely.
    static nlohmann::ordered_json ShippedJson() {
        return Engine::Resources::LoadJson(PlaySceneValues::RESOURCE_PATH);
    }

    // The error FromJson raises, or "" when it reads.
    static std::string ErrorOf(const nlohmann::ordered_json& json) {
        // Only runtime errors are turned into text. The JSON library's own exceptions are not of
        // that type, so one that leaked out of FromJson would escape and fail the test.
        try {
            PlaySceneValues::FromJson(json);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(PlaySceneValuesTest, TheShippedFileHasSevenSlotsLeftToRightAndCurvesOfTheStatedLengths) {
    const PlaySceneValues values = PlaySceneValues::Load();

    ASSERT_EQ(values.slots.size(), 7u);
    // Starts at the second slot: x is compared with the neighbour to the left, y with the first
    // slot, so small drifts cannot add up along the row.
    for (size_t i = 1; i < values.slots.size(); ++i) {
        EXPECT_GT(values.slots[i].position.x, values.slots[i - 1].position.x) << "slot " << i;
        EXPECT_FLOAT_EQ(values.slots[i].position.y, values.slots[0].position.y) << "slot " << i;
    }

    // Pointers to members let one loop check every curve and report it by name.
    const struct {
        const char* name;
        Engine::AnimationCurve PlaySceneValues::*curve;
        float seconds;
    } curves[] = {
        {"moveToTileMoveCurve", &PlaySceneValues::moveToTileMoveCurve, 0.35f},
        {"moveToTileScaleCurve", &PlaySceneValues::moveToTileScaleCurve, 0.35f},
        {"moveToTileRotationCurve", &PlaySceneValues::moveToTileRotationCurve, 0.35f},
        {"matchMoveCurve", &PlaySceneValues::matchMoveCurve, 0.25f},
        {"waterFillCurve", &PlaySceneValues::waterFillCurve, 0.4f},
        {"cameraExitCurve", &PlaySceneValues::cameraExitCurve, 0.6f},
        {"cameraEnterCurve", &PlaySceneValues::cameraEnterCurve, 0.6f},
    };
    // The tolerance leaves room for tuning: a curve stated as 0.35 seconds may last from about
    // 0.30 to 0.40.
    for (const auto& [name, curve, seconds] : curves)
        EXPECT_NEAR((values.*curve).Duration(), seconds, 0.05f) << name;

    // The flight's scale passes its final size on the way.
    const auto& scaleKeys = values.moveToTileScaleCurve.Keys();
    const auto largest = std::max_element(scaleKeys.begin(), scaleKeys.end(),
                                          [](const auto& a, const auto& b) { return a.value < b.value; });
    EXPECT_GT(largest->value, scaleKeys.back().value);
}

TEST_F(PlaySceneValuesTest, AMissingOrMalformedMemberIsAnErrorNamingIt) {
    // The inner lambda keeps the pointer it was given, which stays valid because the callers pass
    // string literals.
    const auto without = [](const char* member) {
        return [member](nlohmann::ordered_json& json) { json.erase(member); };
    };
    const struct {
        const char* name;
        std::function<void(nlohmann::ordered_json&)> change;
        // The quotes are part of the expected text, so a longer member name that merely contains
        // this one does not match.
        std::string expected;
    } cases[] = {
        {"no camera", without("camera"), "\"camera\""},
        {"no field of view", [](auto& json) { json["camera"].erase("fieldOfView"); }, "\"fieldOfView\""},
        {"no light rotation", [](auto& json) { json["light"].erase("rotation"); }, "\"rotation\""},
        {"no slots", without("slots"), "\"slots\""},
        {"a slot without a position", [](auto& json) { json["slots"][3].erase("position"); }, "\"position\""},
        {"no match move curve", without("matchMoveCurve"), "\"matchMoveCurve\""},
        {"no merge delay", without("matchedFlowerDelay"), "\"matchedFlowerDelay\""},
        {"no bottom stroke spacing", without("bottomLinesOffset"), "\"bottomLinesOffset\""},
        {"a water stroke spacing in words", [](auto& json) { json["waterLinesOffset"] = "small"; },
         "\"waterLinesOffset\""},
        {"a short colour",
         [](auto& json) {
             // Three numbers where a colour needs four. An array entry has no name of its own, so
             // the error names the list that holds it.
             json["materials"][2] = {1.0, 0.0, 0.0};
         },
         "\"materials\""},
        {"a flat position",
         [](auto& json) {
             // Two numbers where a position needs three.
             json["topLand"]["position"] = {0.0, 8.0};
         },
         "\"position\""},
    };
    for (const auto& [name, change, expected] : cases) {
        // A fresh copy for each case keeps the changes from piling up.
        nlohmann::ordered_json json = ShippedJson();
        change(json);
        // When nothing is raised the text is empty, the search finds nothing and the case fails,
        // so a silently accepted file is caught too.
        EXPECT_NE(ErrorOf(json).find(expected), std::string::npos) << name << ": " << ErrorOf(json);
    }
}

TEST_F(PlaySceneValuesTest, MembersReadInAnyCase) {
    nlohmann::ordered_json json = ShippedJson();
    json["MATCHEDFLOWERDELAY"] = 0.5;
    // With the usual spelling gone, 0.5 can only come from the upper-case member.
    json.erase("matchedFlowerDelay");

    EXPECT_FLOAT_EQ(PlaySceneValues::FromJson(json).matchedFlowerDelay, 0.5f);
}

TEST_F(PlaySceneValuesTest, LoadingNamesTheSceneFileInItsError) {
    const ResourceFolder folder;
    folder.Write(std::string(PlaySceneValues::RESOURCE_PATH) + ".json", "{}");

    try {
        PlaySceneValues::Load();
        // Reached only when Load returns without raising an error.
        FAIL() << "an empty scene file read";
    } catch (const std::runtime_error& error) {
        // Compares the whole message, so both the resource's name in front and the choice of the
        // camera as the first member reported are fixed.
        EXPECT_STREQ(error.what(), "LevelEditorScene: Missing JSON member \"camera\"");
    }
}
