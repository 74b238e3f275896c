/*
 * Exercises a static registry of debug entries: tests register ints, floats, bools and actions
 * under a category and label, then read them back through Options, Categories, Find and Invoke.
 * The registered lambdas capture the fixture, so a setter or an action shows its effect in the
 * fixture's fields. The registry does not belong to the test object, so each test counts on
 * finding it empty, and the last one checks that ResetAll empties it.
 */
#include "engine/Debug/DebugOptions.h"

#include "engine/Core/Frame.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace Engine {
namespace {

using ::testing::ElementsAre;

class DebugOptionsTest : public EngineTest {
protected:
    // Flattens the registry to "category/label" strings in the order Options yields them, so one
    // matcher checks order, names and count together.
    static std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const DebugOptions::Option& option : DebugOptions::Options())
            labels.push_back(option.category + "/" + option.label);
        return labels;
    }

    // The lambdas reach these values through the captured this, so no entry may be called once the
    // test object is gone.
    int number = 0;
    float scale = 1.0f;
    bool flag = false;
    int runs = 0;
};

TEST_F(DebugOptionsTest, ListsEntriesAndCategoriesInRegistrationOrder) {
    DebugOptions::AddInt(
        "Level System", "Level Index", [this] { return number; }, [this](int v) { number = v; });
    DebugOptions::AddFloat(
        "Input", "Scale", [this] { return scale; }, [this](float v) { scale = v; });
    DebugOptions::AddAction("Level System", "Load Level", [this] { ++runs; });
    DebugOptions::AddBool(
        "Audio", "Mute", [this] { return flag; }, [this](bool v) { flag = v; });

    // "Level System" is registered twice with "Input" in between. Options keeps the entries
    // ungrouped, while Categories lists the name once, where it first appeared.
    EXPECT_THAT(Labels(), ElementsAre("Level System/Level Index", "Input/Scale", "Level System/Load Level",
                                      "Audio/Mute"));
    EXPECT_THAT(DebugOptions::Categories(), ElementsAre("Level System", "Input", "Audio"));
}

TEST_F(DebugOptionsTest, SameCategoryAndLabelReplacesTheEntryInItsPlace) {
    DebugOptions::AddAction("A", "First", [this] { runs += 1; });
    DebugOptions::AddAction("A", "Second", [] {});
    DebugOptions::AddAction("B", "First", [] {});
    // Another kind under the same name replaces as well.
    DebugOptions::AddInt(
        "A", "First", [this] { return number; }, [this](int v) { number = v; });

    EXPECT_THAT(Labels(), ElementsAre("A/First", "A/Second", "B/First"));
    const DebugOptions::Option* replaced = DebugOptions::Find("A", "First");
    ASSERT_NE(replaced, nullptr);
    EXPECT_TRUE(std::holds_alternative<DebugOptions::Tunable<int>>(replaced->control));
    // The entry now holds an int tunable, so there is no action to run. The counter staying at 0
    // shows that the replaced lambda was not called either.
    EXPECT_FALSE(DebugOptions::Invoke("A", "First"));
    EXPECT_EQ(runs, 0);
}

TEST_F(DebugOptionsTest, TunablesReachTheirFunctions) {
    DebugOptions::AddInt(
        "Level System", "Level Index", [this] { return number; }, [this](int v) { number = v; });
    // std::get throws if the entry holds another kind, so a wrong alternative fails the test here.
    const auto& tunable =
        std::get<DebugOptions::Tunable<int>>(DebugOptions::Find("Level System", "Level Index")->control);
    tunable.set(7);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(tunable.get(), 7);
    // Both parts of the key must match: first a known category with an unknown label, then a known
    // label under the wrong category.
    EXPECT_EQ(DebugOptions::Find("Level System", "Nothing"), nullptr);
    EXPECT_EQ(DebugOptions::Find("Input", "Level Index"), nullptr);
}

TEST_F(DebugOptionsTest, InvokeRunsOnlyActions) {
    DebugOptions::AddAction("Level System", "Load Level", [this] { ++runs; });
    DebugOptions::AddBool(
        "Level System", "Flag", [this] { return flag; }, [this](bool v) { flag = v; });

    EXPECT_TRUE(DebugOptions::Invoke("Level System", "Load Level"));
    // A tunable and a missing entry both give false, so a caller cannot tell them apart from the
    // result.
    EXPECT_FALSE(DebugOptions::Invoke("Level System", "Flag"));
    EXPECT_FALSE(DebugOptions::Invoke("Level System", "Missing"));
    EXPECT_EQ(runs, 1);
}

TEST_F(DebugOptionsTest, AnActionMayRegisterOptionsWhileItRuns) {
    // Re-registering its own entry replaces the function that is running.
    DebugOptions::AddAction("A", "Self", [this] {
        // Invoke has to keep the running function alive past this call, because the lambda still
        // uses its captured this below.
        DebugOptions::AddAction("A", "Self", [] {});
        // If the entries sit in a vector, this many additions move them while the action is still
        // running.
        for (int i = 0; i < 32; ++i)
            DebugOptions::AddAction("A", "Filler " + std::to_string(i), [] {});
        ++runs;
    });
    EXPECT_TRUE(DebugOptions::Invoke("A", "Self"));
    EXPECT_EQ(runs, 1);
    // One "Self", counted once because it was replaced in its place, plus 32 fillers.
    EXPECT_EQ(DebugOptions::Options().size(), 33u);
}

TEST_F(DebugOptionsTest, ActionErrorsReachTheCaller) {
    DebugOptions::AddAction("A", "Broken", [] { throw std::runtime_error("broken"); });
    EXPECT_THROW(DebugOptions::Invoke("A", "Broken"), std::runtime_error);
}

TEST_F(DebugOptionsTest, EntriesWithoutFunctionsAreRefused) {
    EXPECT_THROW(DebugOptions::AddAction("A", "Empty", {}), std::invalid_argument);
    // A tunable needs both functions: a missing setter is refused here, a missing getter on the
    // next line.
    EXPECT_THROW(DebugOptions::AddInt("A", "No setter", [] { return 1; }, {}), std::invalid_argument);
    EXPECT_THROW(DebugOptions::AddFloat("A", "No getter", {}, [](float) {}), std::invalid_argument);
    EXPECT_THROW(DebugOptions::AddView("A", "No view", {}), std::invalid_argument);
    // The check must come before the entry is stored, or a refused call would leave something
    // behind.
    EXPECT_TRUE(DebugOptions::Options().empty());
}

TEST_F(DebugOptionsTest, StatusComesFromTheSourceAndResetForgetsEverything) {
    EXPECT_EQ(DebugOptions::Status(), "");
    DebugOptions::SetStatusSource([this] { return "Level " + std::to_string(number); });
    // Changed after the source is set, so "Level 3" shows that the text is made on request and not
    // when the source is registered.
    number = 3;
    EXPECT_EQ(DebugOptions::Status(), "Level 3");
    DebugOptions::AddAction("A", "Run", [this] { ++runs; });

    ResetAll();
    EXPECT_EQ(DebugOptions::Status(), "");
    EXPECT_TRUE(DebugOptions::Options().empty());
    EXPECT_TRUE(DebugOptions::Categories().empty());
}

} // namespace
} // namespace Engine
