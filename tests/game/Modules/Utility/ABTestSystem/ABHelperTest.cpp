/*
 * Checks how ABHelper draws a player into AB tests, stores the outcome and reads it back as a
 * variant, a value or a status string. A test writes ABTestData.json into a resource folder and
 * resets ABHelper so that the file is read again, then runs ProcessABTests or stores outcomes by
 * hand. A stored -1 means the player is not in the test, while an unset key means nothing has been
 * decided. A decided test is not drawn again, so tests that need a new draw drop the stored value
 * first.
 */
#include "Modules/Utility/ABTestSystem/ABHelper.h"

#include "ABResourceFolder.h"
#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"
#include "Modules/Analytics/Core/Analytics.h"
#include "StoredABValues.h"
#include "engine/Storage/PlayerPrefs.h"
#include "support/GameTest.h"
#include "support/InstallStream.h"
#include "support/LogCapture.h"
#include "support/RecordingAnalyticsPlatform.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Modules::Utility::ABTestSystem;
using Engine::PlayerPrefs;
using ::testing::HasSubstr;

class ABHelperTest : public GameTest {
protected:
    // The "ABTestData" resource with these tests (a JSON array), read afresh by the next use.
    void WriteTests(const std::string& items) {
        resources.Write("ABTestData.json", R"({"Items": )" + items + "}");
        ABHelper::Reset();
    }

    // A test's JSON; variants and conditions are JSON arrays.
    static std::string Test(const std::string& name, const std::string& ratio,
                            const std::string& variants = R"([{"VariantID": 0, "Weight": 1}])",
                            const std::string& conditions = "[]") {
        // The arguments are pasted in as raw JSON without escaping, so a name must hold no quotes,
        // and the ratio is the text of a number, such as "50".
        return R"({"Name": ")" + name + R"(", "ParticipationRatio": )" + ratio + R"(, "Variants": )" +
               variants + R"(, "Conditions": )" + conditions + "}";
    }

    // Keeps an undecided test (nullopt) apart from one decided against the player (-1).
    static std::optional<int> Stored(const std::string& name) {
        if (!ABHelper::IsValueAssignedForAB(name))
            return std::nullopt;
        return ABHelper::GetPersistedABValue(name);
    }

    ABResourceFolder resources;
};

TEST_F(ABHelperTest, ATestWithParticipationZeroIsStoredAsMinusOneAndNeverDrawnAgain) {
    WriteTests("[" + Test("T", "0") + "]");
    ABHelper::ProcessABTests();
    // The fallback of 99 would show if nothing had been stored, so -1 here is a real stored value.
    EXPECT_EQ(PlayerPrefs::GetInt("abtest_T", 99), -1);

    // At a ratio of 100 a new draw would let the player in and store 0, so a remaining -1 proves
    // that none was made.
    WriteTests("[" + Test("T", "100") + "]");
    ABHelper::ProcessABTests();
    EXPECT_EQ(PlayerPrefs::GetInt("abtest_T", 99), -1);
}

TEST_F(ABHelperTest, ADecidedTestKeepsItsStoredValue) {
    WriteTests("[" + Test("T", "100", R"([{"VariantID": 1, "Weight": 1}])") + "]");
    // A new draw could store only 1, the single VariantID, and none of these values is 1. The 3 is
    // kept although no variant has that ID.
    for (const int stored : {-1, 0, 3}) {
        StoreOnlyABValues({{"T", stored}});
        ABHelper::ProcessABTests();
        EXPECT_EQ(Stored("T"), stored);
    }
}

// An InABCondition with two colons throws when it is evaluated; a lost draw never gets that far.
TEST_F(ABHelperTest, TheParticipationDrawComesBeforeTheConditions) {
    WriteTests("[" +
               Test("T", "0", R"([{"VariantID": 0, "Weight": 1}])",
                    R"([{"$type": "Modules.Utility.ABTestSystem.Conditions.InABCondition, Waterbloom.Game",
                         "ABNames": "A:1:2"}])") +
               "]");
    EXPECT_NO_THROW(ABHelper::ProcessABTests());
    EXPECT_EQ(Stored("T"), -1);
}

TEST_F(ABHelperTest, WeightsOneAndThreeGiveTheFirstVariantAQuarterOfTheTime) {
    WriteTests("[" + Test("T", "100", R"([{"VariantID": 0, "Weight": 1}, {"VariantID": 1, "Weight": 3}])") +
               "]");
    constexpr int DRAWS = 4000;
    constexpr double P = 0.25;
    int zeros = 0;
    for (int i = 0; i < DRAWS; ++i) {
        // Without this the first outcome would be kept, and all 4000 rounds would count the same
        // draw.
        PlayerPrefs::DeleteKey("abtest_T");
        ABHelper::ProcessABTests();
        const std::optional<int> variant = Stored("T");
        // In the failure message -2 stands for no stored value, since -1 is an outcome of its own.
        ASSERT_TRUE(variant == 0 || variant == 1) << variant.value_or(-2);
        zeros += *variant == 0;
    }
    // Five standard deviations of the binomial count (sqrt(4000 * 0.25 * 0.75) = 27.4, so 137 draws): a
    // fair draw strays that far about once in 1.7 million runs, a wrong weighting (1/3 or 1/5) much further.
    const double sigma = std::sqrt(DRAWS * P * (1 - P));
    // Accepts 1000 zeros give or take about 137, so roughly 863 to 1137. A share of 1/3 would give
    // about 1333 and one of 1/5 about 800, both well outside.
    EXPECT_NEAR(zeros, DRAWS * P, 5 * sigma);
}

// Two installs started with the same --seed fall into the tests independently; only the install stream's own
// seed repeats an assignment. Forty even tests make a chance repeat (2^-40 per pair) out of reach.
TEST_F(ABHelperTest, TheDrawsFollowTheInstallStreamNotTheGamesSeed) {
    std::string tests;
    for (int i = 0; i < 40; ++i)
        tests += (i ? ", " : "") + Test("T" + std::to_string(i), "50");
    WriteTests("[" + tests + "]");
    // Each call clears the assignments, so all forty tests are drawn anew. The status string names
    // the tests that were entered, which makes it a fingerprint of those draws.
    ExpectFollowsTheInstallStreamOnly([] {
        StoreOnlyABValues({});
        ABHelper::ProcessABTests();
        return ABHelper::GetABStatusString();
    });
}

TEST_F(ABHelperTest, ConditionsDecideEntryAndTheDrawStoresTheVariantID) {
    // Go by the cases below: a MainLevelIndex of 5 is let in and 4 is kept out, so Level acts as a
    // lower bound on the player's level.
    constexpr auto LEVEL_5_OR_LESS =
        R"({"$type": "Modules.Utility.ABTestSystem.Conditions.LevelCondition, Waterbloom.Game",
            "Level": 5, "Operator": 5})";
    constexpr auto NOT_IN_OTHER =
        R"({"$type": "Modules.Utility.ABTestSystem.Conditions.NotInABCondition, Waterbloom.Game",
            "ABNames": "Other"})";
    const struct {
        const char* name;
        std::string conditions;
        int levelIndex;
        int stored;
    } cases[] = {
        {"no conditions", "[]", 1, 7},
        {"a plain condition passes", "[{}]", 1, 7},
        {"level 5 passes from level 5 on", std::string("[") + LEVEL_5_OR_LESS + "]", 5, 7},
        {"level 5 rejects below it", std::string("[") + LEVEL_5_OR_LESS + "]", 4, -1},
        {"one rejection among passes", std::string("[{}, ") + LEVEL_5_OR_LESS + ", " + NOT_IN_OTHER + "]", 6,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the T decided in the row before, which would otherwise keep its value. It also
        // puts the player into Other with variant 0, and this is what makes NOT_IN_OTHER reject in
        // the last row.
        StoreOnlyABValues({{"Other", 0}});
        PlayerPrefs::SetInt("MainLevelIndex", c.levelIndex);
        // The variant sits at position 0 but has the ID 7, so a stored 7 shows that the ID is
        // stored and not the position.
        WriteTests("[" + Test("T", "100", R"([{"VariantID": 7, "Weight": 1}])", c.conditions) + "]");
        ABHelper::ProcessABTests();
        EXPECT_EQ(Stored("T"), c.stored);
    }
}

TEST_F(ABHelperTest, AnErrorStopsTheProcessingAtItsTest) {
    WriteTests("[" + Test("A", "100") + ", " +
               Test("B", "100", R"([{"VariantID": 0, "Weight": 1}])",
                    R"([{"$type": "Modules.Utility.ABTestSystem.Conditions.InABCondition, Waterbloom.Game",
                         "ABNames": "A:0:1"}])") +
               ", " + Test("C", "100") + "]");
    EXPECT_THAT([] { ABHelper::ProcessABTests(); },
                ::testing::ThrowsMessage<std::runtime_error>("InABCondition contains invalid items"));
    // Outcomes are stored test by test, so A keeps its 0 although B throws. B and C stay undecided
    // and are not marked -1.
    EXPECT_EQ(Stored("A"), 0);
    EXPECT_EQ(Stored("B"), std::nullopt);
    EXPECT_EQ(Stored("C"), std::nullopt);
}

TEST_F(ABHelperTest, TheVariantReadsAsPositionZeroOutsideTheTest) {
    WriteTests("[" +
               Test("WaterFillSpeed", "100",
                    R"([{"VariantID": 0, "Value": "1.0"}, {"VariantID": 1, "Value": "1.5"}])") +
               "]");
    const struct {
        std::optional<int> stored;
        int variantId;
        float value;
    } cases[] = {{std::nullopt, 0, 1.0f}, {-1, 0, 1.0f}, {0, 0, 1.0f}, {1, 1, 1.5f}};
    // Nothing is drawn here. Both an unset value and -1 read as position 0 with its value 1.0, and
    // only a stored 1 gives 1.5.
    for (const auto& c : cases) {
        StoreOnlyABValues({});
        if (c.stored)
            ABHelper::SetABVariantId("WaterFillSpeed", *c.stored);
        EXPECT_EQ(ABHelper::GetVariantId(ABTestType::WaterFillSpeed), c.variantId) << c.stored.value_or(-2);
        EXPECT_EQ(ABHelper::GetABValue<float>(ABTestType::WaterFillSpeed), c.value) << c.stored.value_or(-2);
    }
}

TEST_F(ABHelperTest, GetABValueFailsForAMissingTestVariantOrText) {
    const struct {
        const char* name;
        std::string tests;
        int stored;
    } missing[] = {
        {"no such test", "[" + Test("Other", "100") + "]", 0},
        {"no such position", "[" + Test("WaterFillSpeed", "100") + "]", 1},
    };
    // In the second row the test exists but has a single variant, so the stored 1 points past its
    // end.
    for (const auto& c : missing) {
        SCOPED_TRACE(c.name);
        WriteTests(c.tests);
        StoreOnlyABValues({{"WaterFillSpeed", c.stored}});
        EXPECT_THROW(ABHelper::GetABValue<float>(ABTestType::WaterFillSpeed), std::out_of_range);
    }

    // A variant's Value is text that is itself parsed as JSON. "1.5" reads as a number, but a bare
    // fast is no JSON value, so the error comes from the parser and not from a lookup.
    WriteTests("[" + Test("WaterFillSpeed", "100", R"([{"VariantID": 0, "Value": "fast"}])") + "]");
    StoreOnlyABValues({{"WaterFillSpeed", 0}});
    EXPECT_THROW(ABHelper::GetABValue<float>(ABTestType::WaterFillSpeed), nlohmann::json::parse_error);
}

TEST_F(ABHelperTest, TheStatusListsTheTestsTakenPartInInDataOrder) {
    WriteTests("[" + Test("A", "0") + ", " + Test("B", "0") + ", " + Test("C", "0") + "]");
    const struct {
        std::map<std::string, int> stored;
        const char* status;
    } cases[] = {
        {{{"A", -1}, {"B", 2}}, "B:2"},
        {{{"C", 0}, {"A", 1}}, "A:1,C:0"},
        {{{"A", -1}, {"B", -1}, {"C", -1}}, ""},
        {{}, ""},
    };
    // The first row shows both ways to be left out: A is stored as -1 and C is not stored at all,
    // so only B:2 remains. No draw is run, so the ratios play no part.
    for (const auto& c : cases) {
        StoreOnlyABValues(c.stored);
        EXPECT_EQ(ABHelper::GetABStatusString(), c.status);
    }
}

// Unreadable test data is said once; the run goes on with no test and an empty status.
TEST_F(ABHelperTest, UnreadableDataIsLoggedOnceAndReadsAsNoTests) {
    const struct {
        const char* name;
        std::optional<std::string> text;
    } cases[] = {{"missing", std::nullopt},
                 {"not JSON", R"({"Items": [)"},
                 {"a test without a name", R"({"Items": [{"ParticipationRatio": 100}]})"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first so that the "missing" row really has no file, whatever the test wrote
        // before.
        resources.Remove("ABTestData.json");
        if (c.text)
            resources.Write("ABTestData.json", *c.text);
        ABHelper::Reset();
        const auto log = LogCapture::Install();

        EXPECT_NO_THROW(ABHelper::Init());
        EXPECT_EQ(ABHelper::GetABStatusString(), "");
        // Init and two status calls make three uses of the data but only one log line, so the
        // failed read has to be remembered and not tried again.
        EXPECT_EQ(ABHelper::GetABStatusString(), "");

        ASSERT_EQ(log->lines.size(), 1u);
        EXPECT_EQ(log->lines[0].type, Engine::LogType::Error);
        EXPECT_THAT(log->lines[0].message, HasSubstr("\"ABTestData\" cannot be read"));
    }
}

TEST_F(ABHelperTest, EveryEventThroughTheManagerCarriesTheStatus) {
    using Modules::Analytics::AnalyticsManager::AnalyticsManager;
    auto platform = std::make_shared<RecordingAnalyticsPlatform>();
    Modules::Analytics::Core::Analytics::AddPlatform(platform);
    const struct {
        std::map<std::string, int> stored;
        const char* abValues;
    } cases[] = {{{}, ""}, {{{"B", 1}}, "B:1"}};
    for (const auto& c : cases) {
        StoreOnlyABValues(c.stored);
        // With a ratio of 0 no draw can add a test to the status, so ab_values depends only on
        // what the row stored.
        WriteTests("[" + Test("A", "0") + ", " + Test("B", "0") + "]");
        ABHelper::Init();
        // Cleared after Init, so the single event counted below is level_start.
        platform->events.clear();
        AnalyticsManager::SendEvent("level_start");

        ASSERT_EQ(platform->events.size(), 1u);
        // The parameter is there even when the player is in no test, and then holds an empty
        // string.
        EXPECT_EQ(platform->events[0].parameters.At("ab_values"),
                  Modules::Utility::Parameters::ParameterValue(std::string(c.abValues)));
    }
}
