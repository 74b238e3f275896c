/*
 * Runs the version helper against a "version" text resource that a test writes itself and the last
 * version stored under "YarvVersion" in the player preferences. UseVersionText acts as a new
 * launch: it writes the text, points the resource loader at it and resets the helper, so the next
 * call reads and compares afresh. The status comes from comparing the stored number with the
 * current one, and CheckVersion then stores the current one for the launch after. A stored number
 * therefore has to be in place before the first query of a run.
 */
#include "Modules/Utility/VersionHelper/VersionHelper.h"

#include "engine/Storage/PlayerPrefs.h"
#include "engine/Storage/Resources.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace Modules::Utility::VersionHelper;
using Engine::PlayerPrefs;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

class VersionHelperTest : public GameTest {
protected:
    // The "version" resource with this text, in a resource folder of the test's own; a new launch.
    void UseVersionText(const std::string& text) {
        std::filesystem::create_directories(resources.Path() / "Resources");
        // Binary mode keeps "\r\n" and "\n" as given, so the white space cases reach the parser
        // unchanged on any platform.
        std::ofstream(resources.Path() / "Resources" / "version.txt", std::ios::binary) << text;
        Engine::Resources::SetBaseFolder(resources.Path());
        // Without the reset the helper would go on answering with the version and status of the
        // previous case.
        VersionHelper::Reset();
    }

    TempDir resources;
};

// A stored -1 counts the same as no stored value. With 42 current, a stored 41 is an update, while
// 43 is not: going back to a lower version reports NoChange.
TEST_F(VersionHelperTest, StatusComparesTheStoredLastVersionWithTheCurrentOne) {
    const struct {
        std::optional<int> stored;
        SessionVersionStatus status;
    } cases[] = {
        {std::nullopt, SessionVersionStatus::NewInstall},
        {-1, SessionVersionStatus::NewInstall},
        {41, SessionVersionStatus::Updated},
        {42, SessionVersionStatus::NoChange},
        {43, SessionVersionStatus::NoChange},
    };
    for (const auto& c : cases) {
        // Clears what the previous case stored, so that the nullopt case really has no key.
        PlayerPrefs::DeleteKey("YarvVersion");
        if (c.stored)
            PlayerPrefs::SetInt("YarvVersion", *c.stored);
        UseVersionText("42");
        EXPECT_EQ(VersionHelper::Version(), 42);
        EXPECT_EQ(VersionHelper::GetSessionVersionStatus(), c.status) << c.stored.value_or(-2);
    }
}

TEST_F(VersionHelperTest, VersionAndStatusAreDecidedOncePerRun) {
    UseVersionText("42");
    EXPECT_EQ(VersionHelper::GetSessionVersionStatus(), SessionVersionStatus::NewInstall);

    // Both inputs change with no reset between. A fresh comparison of 41 with 50 would give
    // Updated, so the old answers show that the first result is held.
    PlayerPrefs::SetInt("YarvVersion", 41);
    std::ofstream(resources.Path() / "Resources" / "version.txt", std::ios::binary) << "50";
    EXPECT_EQ(VersionHelper::Version(), 42);
    EXPECT_EQ(VersionHelper::GetSessionVersionStatus(), SessionVersionStatus::NewInstall);
}

TEST_F(VersionHelperTest, CheckVersionReportsAndStoresButKeepsThisRunsStatus) {
    std::vector<std::pair<int, int>> checks;
    const auto check = [&] {
        VersionHelper::OnVersionCheck = [&](int last, int current) { checks.emplace_back(last, current); };
        VersionHelper::CheckVersion();
    };

    UseVersionText("42");
    check();
    // 42 is already stored by now and a new comparison would say NoChange, but the status was
    // settled for this run.
    EXPECT_EQ(VersionHelper::GetSessionVersionStatus(), SessionVersionStatus::NewInstall);
    EXPECT_EQ(PlayerPrefs::GetInt("YarvVersion"), 42);

    UseVersionText("42");
    check();
    EXPECT_EQ(VersionHelper::GetSessionVersionStatus(), SessionVersionStatus::NoChange);

    UseVersionText("43\n");
    check();
    EXPECT_EQ(VersionHelper::GetSessionVersionStatus(), SessionVersionStatus::Updated);
    EXPECT_EQ(PlayerPrefs::GetInt("YarvVersion"), 43);

    // One pair of last and current for each launch. The first has -1 as its last version because
    // nothing was stored yet.
    EXPECT_THAT(checks, ElementsAre(Pair(-1, 42), Pair(42, 42), Pair(42, 43)));
}

TEST_F(VersionHelperTest, TextAroundTheNumberMayOnlyBeWhiteSpace) {
    const struct {
        const char* text;
        int version;
    } cases[] = {{"7", 7}, {"100\n", 100}, {" 12 \r\n", 12}, {"-3", -3}};
    for (const auto& c : cases) {
        UseVersionText(c.text);
        EXPECT_EQ(VersionHelper::Version(), c.version) << c.text;
    }
}

TEST_F(VersionHelperTest, TextThatIsNoDecimalIntegerFailsOnFirstUse) {
    // The last text is a well-formed number but too large for a 32-bit int, and "0x2A" must not be
    // read as 42.
    for (const char* text : {"", " \n", "4 2", "42a", "v42", "4.2", "0x2A", "99999999999"}) {
        UseVersionText(text);
        try {
            VersionHelper::GetSessionVersionStatus();
            // ADD_FAILURE records the failure and lets the loop go on to the other texts, where
            // FAIL would leave the test.
            ADD_FAILURE() << "no error for \"" << text << "\"";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("\"version\"")) << text;
        }
    }
}

TEST_F(VersionHelperTest, MissingResourceFailsNamingIt) {
    Engine::Resources::SetBaseFolder(resources.Path());
    try {
        VersionHelper::Version();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"version\""));
    }
}

TEST_F(VersionHelperTest, TheBuildsResourceHoldsAPositiveVersion) {
    EXPECT_GT(VersionHelper::Version(), 0);
}
