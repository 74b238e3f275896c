/*
 * Feeds JSON elements to ABConditionReader::Read and checks the concrete class and the fields of
 * the condition that comes back, or the error text when the element is refused. The "$type" member
 * picks the class by its full name and code module, and an element without one gives the plain
 * base condition. As does the class check for the tests and can return null, so its callers test
 * the pointer before they read a field.
 */
#include "Modules/Utility/ABTestSystem/Conditions/ABConditionReader.h"

#include "Modules/Utility/ABTestSystem/Conditions/InABCondition.h"
#include "Modules/Utility/ABTestSystem/Conditions/LevelCondition.h"
#include "Modules/Utility/ABTestSystem/Conditions/NewExistingUserCondition.h"
#include "Modules/Utility/ABTestSystem/Conditions/NotInABCondition.h"
#include "Modules/Utility/ABTestSystem/Conditions/PlatformCondition.h"
#include "Modules/Utility/ABTestSystem/Conditions/VersionCondition.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <typeinfo>

namespace {

using namespace Modules::Utility::ABTestSystem::Conditions;
using Json = nlohmann::ordered_json;
using ::testing::HasSubstr;

// The condition as its concrete class, or a failure when it is another one.
template <typename T>
const T* As(const BaseABCondition& condition) {
    const T* concrete = dynamic_cast<const T*>(&condition);
    // The cast alone would also accept a class derived from T, so the exact runtime types are
    // compared too. A mismatch is only recorded here; the caller still gets the pointer, which is
    // null when the cast failed.
    EXPECT_EQ(typeid(condition), typeid(T));
    return concrete;
}

class ABConditionReaderTest : public ::testing::Test {};

TEST_F(ABConditionReaderTest, EachFullClassNameGivesItsConditionWithItsFields) {
    const struct {
        const char* element;
        // Takes the base class, so rows for different conditions can share one loop.
        std::function<void(const BaseABCondition&)> check;
    } cases[] = {
        {R"({"$type": "Modules.Utility.ABTestSystem.Conditions.VersionCondition, Waterbloom.Game",
             "Version": 120, "Operator": 2})",
         [](const BaseABCondition& c) {
             const auto* version = As<VersionCondition>(c);
             // ASSERT leaves only this lambda, so the loop still goes on to the next row after a
             // failure.
             ASSERT_NE(version, nullptr);
             EXPECT_EQ(version->Version, 120);
             // Operators are stored as numbers: 2 reads as Greater here and 5 as LessOrEqual in
             // the level row.
             EXPECT_EQ(version->Operator, NumericOperator::Greater);
         }},
        {R"({"$type": "Modules.Utility.ABTestSystem.Conditions.PlatformCondition, Waterbloom.Game",
             "EnabledForIOS": false, "EnabledForAndroid": true})",
         [](const BaseABCondition& c) {
             const auto* platform = As<PlatformCondition>(c);
             ASSERT_NE(platform, nullptr);
             EXPECT_FALSE(platform->EnabledForIOS);
             EXPECT_TRUE(platform->EnabledForAndroid);
         }},
        {R"({"$type": "Modules.Utility.ABTestSystem.Conditions.LevelCondition, Waterbloom.Game",
             "Level": 5, "Operator": 5})",
         [](const BaseABCondition& c) {
             const auto* level = As<LevelCondition>(c);
             ASSERT_NE(level, nullptr);
             EXPECT_EQ(level->Level, 5);
             EXPECT_EQ(level->Operator, NumericOperator::LessOrEqual);
         }},
        {R"({"$type": "Modules.Utility.ABTestSystem.Conditions.InABCondition, Waterbloom.Game",
             "ABNames": "T1:2, T2"})",
         [](const BaseABCondition& c) {
             const auto* in = As<InABCondition>(c);
             ASSERT_NE(in, nullptr);
             // The list comes back exactly as written, with its blank and its ":2".
             EXPECT_EQ(in->ABNames, "T1:2, T2");
         }},
        {R"({"$type": "Modules.Utility.ABTestSystem.Conditions.NotInABCondition, Waterbloom.Game",
             "ABNames": "T3"})",
         [](const BaseABCondition& c) {
             const auto* notIn = As<NotInABCondition>(c);
             ASSERT_NE(notIn, nullptr);
             EXPECT_EQ(notIn->ABNames, "T3");
         }},
        {R"({"$type": "Modules.Utility.ABTestSystem.Conditions.NewExistingUserCondition, Waterbloom.Game",
             "ForNewUsers": true})",
         [](const BaseABCondition& c) {
             const auto* user = As<NewExistingUserCondition>(c);
             ASSERT_NE(user, nullptr);
             EXPECT_TRUE(user->ForNewUsers);
             // The element has no "ForExistingUsers", so this checks the value a missing flag
             // gets.
             EXPECT_FALSE(user->ForExistingUsers);
         }},
        {R"({"CanBeProcessedLater": true, "Level": 5})",
         [](const BaseABCondition& c) {
             // Without "$type" the class must be the base itself. The "Level" member does not make
             // the reader guess a LevelCondition.
             EXPECT_EQ(typeid(c), typeid(BaseABCondition));
             EXPECT_TRUE(c.CanBeProcessedLater);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        // The result of Read is a temporary that lives until the end of this statement, so a check
        // must not keep the reference it gets.
        c.check(*ABConditionReader::Read(Json::parse(c.element)));
    }
}

// Wherever it stands and in any case, as a missed "$type" would turn the element into a pass.
TEST_F(ABConditionReaderTest, TypeIsFoundAfterOtherMembersAndInAnyCase) {
    const auto condition = ABConditionReader::Read(Json::parse(
        R"({"CanBeProcessedLater": true, "ABNames": "T",
            "$Type": "Modules.Utility.ABTestSystem.Conditions.NotInABCondition, Waterbloom.Game"})"));
    ASSERT_NE(As<NotInABCondition>(*condition), nullptr);
    // This member stands before the type in the element, so it must not be lost when the type is
    // found later.
    EXPECT_TRUE(condition->CanBeProcessedLater);
}

TEST_F(ABConditionReaderTest, AnUnknownClassOrModuleIsAnErrorNamingIt) {
    // Each row is refused for another reason: an unlisted class, a class name without its
    // namespace, a foreign module, no module at all (quoted as an empty name), a type that is a
    // number, and an element that is an array.
    const struct {
        const char* element;
        const char* message;
    } cases[] = {
        {R"({"$type": "Modules.Utility.ABTestSystem.Conditions.TimeCondition, Waterbloom.Game"})",
         "unknown condition class \"Modules.Utility.ABTestSystem.Conditions.TimeCondition\""},
        {R"({"$type": "LevelCondition, Waterbloom.Game"})", "unknown condition class \"LevelCondition\""},
        {R"({"$type": "Modules.Utility.ABTestSystem.Conditions.LevelCondition, Other.Module"})",
         "code module \"Other.Module\""},
        {R"({"$type": "Modules.Utility.ABTestSystem.Conditions.LevelCondition"})", "code module \"\""},
        {R"({"$type": 3})", "not a string"},
        {R"([1])", "not a JSON object"},
    };
    for (const auto& c : cases) {
        // The message may hold more than the expected part, but the exception must be a
        // std::runtime_error. A parse error of the JSON library is not one, so a badly written row
        // fails instead of passing by accident.
        EXPECT_THAT([&] { ABConditionReader::Read(Json::parse(c.element)); },
                    ::testing::ThrowsMessage<std::runtime_error>(HasSubstr(c.message)))
            << c.element;
    }
}

} // namespace
