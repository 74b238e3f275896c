/*
 * Checks how the AB test data is read from JSON, how a test combines the results of its
 * conditions, and whether the shipped data keeps the rules the code relies on. Most input is JSON
 * written in the tests and passed through ABTestData::FromJson. The condition test builds an
 * ABTestItem by hand from conditions with fixed results, and the last test loads the project's own
 * file.
 */
#include "Modules/Utility/ABTestSystem/ABTestData.h"

#include "Modules/Utility/ABTestSystem/ABHelper.h"
#include "Modules/Utility/ABTestSystem/ABTestTypeNames.h"
#include "Modules/Utility/ABTestSystem/Conditions/LevelCondition.h"
#include "engine/Storage/Application.h"
#include "engine/Storage/Resources.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Modules::Utility::ABTestSystem;
using Conditions::BaseABCondition;
using Conditions::ProcessResult;
using Json = nlohmann::ordered_json;
using ::testing::HasSubstr;

class ABTestDataTest : public GameTest {
protected:
    // A condition that gives a fixed result and counts how often it was asked.
    class FixedCondition : public BaseABCondition {
    public:
        FixedCondition(ProcessResult result, int& calls) : _result(result), _calls(calls) {}
        ProcessResult Process() const override {
            // The counter is a reference, so it can be raised from a const method and shared by
            // all the conditions of one item. It must still exist whenever Process is called.
            ++_calls;
            return _result;
        }

    private:
        ProcessResult _result;
        int& _calls;
    };
};

TEST_F(ABTestDataTest, ReadsEveryFieldAndDefaultsTheMissingOnes) {
    // The second item has lower-case keys and a null list: keys match whatever their case, and
    // null reads like an absent field. The level condition gives its Operator by name here, though
    // a number is accepted too.
    const ABTestData data = ABTestData::FromJson(Json::parse(R"({"Items": [
        {"Name": "Full", "ParticipationRatio": 37.5,
         "Variants": [{"VariantID": 0, "Weight": 1.5, "Value": "1.0"}, {"VariantID": 1, "Weight": 3, "Value": "{\"a\": 2}"}],
         "Conditions": [{}, {"$type": "Modules.Utility.ABTestSystem.Conditions.LevelCondition, Waterbloom.Game",
                             "Level": 4, "Operator": "Less"}]},
        {"name": "Bare", "variants": null}
    ]})"));

    ASSERT_EQ(data.Items.size(), 2u);
    const ABTestItem& full = data.Items[0];
    EXPECT_EQ(full.Name, "Full");
    EXPECT_EQ(full.ParticipationRatio, 37.5f);
    ASSERT_EQ(full.Variants.size(), 2u);
    EXPECT_EQ(full.Variants[1].VariantID, 1);
    EXPECT_EQ(full.Variants[1].Weight, 3.0f);
    // The value is a JSON string that holds JSON. Reading removes one layer of escaping and leaves
    // the inner object as text, to be parsed when the value is asked for.
    EXPECT_EQ(full.Variants[1].Value, R"({"a": 2})");
    ASSERT_EQ(full.Conditions.size(), 2u);
    const auto* level = dynamic_cast<const Conditions::LevelCondition*>(full.Conditions[1].get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Operator, Conditions::NumericOperator::Less);

    const ABTestItem& bare = data.Items[1];
    EXPECT_EQ(bare.Name, "Bare");
    EXPECT_EQ(bare.ParticipationRatio, 0.0f);
    EXPECT_TRUE(bare.Variants.empty());
    EXPECT_TRUE(bare.Conditions.empty());
    EXPECT_TRUE(ABTestData::FromJson(Json::object()).Items.empty());
}

TEST_F(ABTestDataTest, AMalformedFileFailsNamingWhatIsWrong) {
    // Each message must name the faulty field or type, so the author of the data can find it. The
    // VariantID 4294967296 is 2 to the power of 32: it is a valid JSON number but does not fit an
    // int, and cutting it to 32 bits would turn it into 0.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"Items": [{"ParticipationRatio": 100}]})", "\"Name\""},
        {R"({"Items": [{"Name": "T", "Variants": [{"Weight": "heavy"}]}]})", "\"Weight\""},
        {R"({"Items": [{"Name": "T", "Variants": [{"VariantID": 4294967296}]}]})", "\"VariantID\""},
        {R"({"Items": {"Name": "T"}})", "\"Items\""},
        {R"({"Items": [{"Name": "T", "Conditions": [{"$type": "Nope, Waterbloom.Game"}]}]})", "\"Nope\""},
        {R"([])", "root"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT([&] { ABTestData::FromJson(Json::parse(c.json)); },
                    ::testing::ThrowsMessage<std::runtime_error>(HasSubstr(c.message)))
            << c.json;
    }
}

TEST_F(ABTestDataTest, TheConditionsGiveTheWorstResultAfterAllWereAsked) {
    using enum ProcessResult;
    // Success gives way to Later, and Later to Reject, wherever they stand in the list. With no
    // conditions the result is Success.
    const struct {
        std::vector<ProcessResult> results;
        ProcessResult worst;
    } cases[] = {
        {{}, Success},
        {{Success, Success}, Success},
        {{Success, Later}, Later},
        {{Reject, Later, Success}, Reject},
        {{Later, Reject}, Reject},
    };
    for (const auto& c : cases) {
        ABTestItem item;
        int calls = 0;
        for (ProcessResult result : c.results)
            item.Conditions.push_back(std::make_unique<FixedCondition>(result, calls));
        EXPECT_EQ(item.ProcessConditions(), c.worst);
        // For {Reject, Later, Success} this expects 3 calls, so the first Reject must not end the
        // round early.
        EXPECT_EQ(calls, static_cast<int>(c.results.size()));
    }
}

// The shipped experiment reads, names ABTestType members and keeps the authored rule that a VariantID is
// the variant's position, which GetABValue relies on.
TEST_F(ABTestDataTest, TheShippedDataReadsAndEachVariantIDIsItsPosition) {
    // Resources are read from the project folder from here on, so the data loaded is the shipped
    // file and not one written by a test.
    Engine::Resources::SetBaseFolder(Engine::Application::ProjectPath());
    const ABTestData data = ABTestData::FromJson(Engine::Resources::LoadJson(ABHelper::ABDataFileName));

    // Without items the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(data.Items.empty());
    for (const ABTestItem& test : data.Items) {
        SCOPED_TRACE(test.Name);
        EXPECT_TRUE(Engine::EnumFromString<ABTestType>(test.Name));
        EXPECT_GE(test.ParticipationRatio, 0.0f);
        EXPECT_LE(test.ParticipationRatio, 100.0f);
        ASSERT_FALSE(test.Variants.empty());
        for (size_t i = 0; i < test.Variants.size(); ++i) {
            // The draw stores a VariantID, but the stored number is later used as an index into
            // Variants. If the two differed, a player would be given another variant's value.
            EXPECT_EQ(test.Variants[i].VariantID, static_cast<int>(i));
            EXPECT_GT(test.Variants[i].Weight, 0.0f);
            // GetABValue parses this text as JSON, so an entry that is not valid JSON would throw
            // in the game.
            EXPECT_TRUE(Json::accept(test.Variants[i].Value)) << test.Variants[i].Value;
        }
    }
}
