/*
 * Keeps the generated enumerations in step with the JSON assets that list their members. The first
 * tests render the sources from the committed assets, write them into a temporary project and
 * compare them with the committed files, or damage them to see what Stale reports. A table then
 * pins the two ways of ordering names. Last, typed tests compare the compiled enumerations with
 * the same assets, using a Source specialization to find the asset and the order for each type.
 */
#include "tools/enumgen/EnumSources.h"

#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUETypeNames.h"
#include "Modules/UI/ScreenManager/ScreenTypeNames.h"
#include "Modules/Utility/ABTestSystem/ABTestTypeNames.h"
#include "Modules/Utility/InventorySystem/InventoryItemTypeNames.h"
#include "engine/Storage/Application.h"
#include "engine/Storage/Resources.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using EnumGen::EnumSources;
using Modules::FrameworkUtility::Utils::EnumUpdater;
using ::testing::ElementsAre;
using Names = std::vector<std::string>;

// Gives nullopt for a file that cannot be opened, which keeps a missing file apart from an empty
// one. Binary mode leaves line endings as they are, so a difference in them counts.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads the committed assets and writes into a project folder of its own.
class EnumSourcesTest : public EngineTest {
protected:
    // Assets are read from the committed folder while the project path moves to the temporary one,
    // so rendered files land there and the working tree stays untouched.
    EnumSourcesTest() {
        Engine::Resources::SetBaseFolder(committed);
        Engine::Application::SetProjectPath(project.Path());
    }

    // Initialised before the constructor body runs, while ProjectPath() still gives the committed
    // project. Read after SetProjectPath, it would name the temporary folder and the files would
    // be compared with themselves.
    const fs::path committed = Engine::Application::ProjectPath();
    TempDir project;
};

TEST_F(EnumSourcesTest, CommittedEnumerationsMatchTheirAssets) {
    for (const auto& enumeration : EnumSources::Render()) {
        EnumUpdater::Write(enumeration.files);
        for (const auto& file : enumeration.files) {
            // The path below the temporary project is the same below the committed one, which
            // pairs the two files.
            const fs::path relative = fs::relative(file.path, project.Path());
            EXPECT_EQ(ReadFile(committed / relative), ReadFile(file.path))
                << relative.string() << " differs from its asset: run enumgen";
        }
    }
}

TEST_F(EnumSourcesTest, CheckListsEveryEnumerationThatDiffersFromItsAsset) {
    const auto enumerations = EnumSources::Render();
    for (const auto& enumeration : enumerations)
        EnumUpdater::Write(enumeration.files);
    // Nothing may be stale right after writing; otherwise the two entries expected below would not
    // show that the damage caused them.
    EXPECT_THAT(EnumSources::Stale(enumerations), ::testing::IsEmpty());

    // One extra newline is enough to differ. The temporary stream closes at the end of the
    // statement, so the change is on disk before Stale reads it.
    std::ofstream(project.Path() / "Modules/UI/ScreenManager/ScreenTypeNames.h", std::ios::app) << "\n";
    fs::remove(project.Path() / "Modules/Utility/InventorySystem/InventoryItemType.h");
    // A changed file and a removed one both count. The entry is the enumeration's path without an
    // extension, whichever of its files differs, and the order is checked as well.
    EXPECT_THAT(EnumSources::Stale(enumerations),
                ElementsAre("Modules/UI/ScreenManager/ScreenType",
                            "Modules/Utility/InventorySystem/InventoryItemType"));
}

TEST_F(EnumSourcesTest, NamesComeInAssetOrderOrByIndex) {
    // Indexes 3, 1, 2 on C, A, B give C, A, B as listed and A, B, C by index. Where X and Z share
    // index 2, X must stay ahead of Z, so sorting by index has to be stable.
    const struct {
        const char* name;
        const char* items;
        Names inOrder;
        Names byIndex;
    } cases[] = {
        {"indexes 3, 1, 2",
         R"([{"Name":"C","Index":3},{"Name":"A","Index":1},{"Name":"B","Index":2}])",
         {"C", "A", "B"},
         {"A", "B", "C"}},
        {"equal indexes keep asset order",
         R"([{"Name":"X","Index":2},{"Name":"Y","Index":1},{"Name":"Z","Index":2}])",
         {"X", "Y", "Z"},
         {"Y", "X", "Z"}},
        {"member names in any case", R"([{"name":"test","index":0}])", {"test"}, {"test"}},
        {"no items", "[]", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The inner braces hold a string and a value, which the JSON library takes as a key and
        // its value, so this builds an object and not an array.
        const auto asset = nlohmann::ordered_json{{"Items", nlohmann::ordered_json::parse(c.items)}};
        EXPECT_EQ(EnumSources::NamesInOrder(asset), c.inOrder);
        EXPECT_EQ(EnumSources::NamesByIndex(asset), c.byIndex);
    }
}

// Each generated enumeration with the asset that lists its members and the order it reads them in.
template <typename E>
struct Source;
// The primary template has no definition, so a type added to GeneratedEnums without a
// specialization here does not compile.
template <>
struct Source<Modules::UI::ScreenManager::ScreenType> {
    static constexpr const char* asset = "ScreenData";
    static Names Read(const nlohmann::ordered_json& json) { return EnumSources::NamesInOrder(json); }
};
template <>
struct Source<Modules::Utility::InventorySystem::InventoryItemType> {
    static constexpr const char* asset = "InventoryData";
    static Names Read(const nlohmann::ordered_json& json) { return EnumSources::NamesInOrder(json); }
};
template <>
struct Source<Modules::Analytics::AnalyticsManager::FTUE::AnalyticsFTUEType> {
    static constexpr const char* asset = "AnalyticsFTUEData";
    // The one enumeration of the four whose members follow the Index values; read in asset order,
    // its names could be matched to the wrong members.
    static Names Read(const nlohmann::ordered_json& json) { return EnumSources::NamesByIndex(json); }
};
template <>
struct Source<Modules::Utility::ABTestSystem::ABTestType> {
    static constexpr const char* asset = "ABTestData";
    static Names Read(const nlohmann::ordered_json& json) { return EnumSources::NamesInOrder(json); }
};

// Reads the committed assets.
template <typename E>
class GeneratedEnumTest : public EngineTest {
protected:
    // Only the base folder for assets is set, since these tests write no files.
    GeneratedEnumTest() { Engine::Resources::SetBaseFolder(Engine::Application::ProjectPath()); }
};

using GeneratedEnums = ::testing::Types<Modules::UI::ScreenManager::ScreenType,
                                        Modules::Utility::InventorySystem::InventoryItemType,
                                        Modules::Analytics::AnalyticsManager::FTUE::AnalyticsFTUEType,
                                        Modules::Utility::ABTestSystem::ABTestType>;
TYPED_TEST_SUITE(GeneratedEnumTest, GeneratedEnums);

// The compiled members and their names agree with the asset: the n-th name is the member of value n.
TYPED_TEST(GeneratedEnumTest, EachAssetNameIsTheMemberAtItsPosition) {
    const Names names = Source<TypeParam>::Read(Engine::Resources::LoadJson(Source<TypeParam>::asset));
    // Stops here on a different count, so the loop does not cast positions that have no member.
    ASSERT_EQ(Engine::EnumNames<TypeParam>::names.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        // Relies on the members being numbered from 0 without gaps. The name is then checked in
        // both directions, from member to text and back.
        const auto member = static_cast<TypeParam>(i);
        EXPECT_EQ(Engine::EnumToString(member), names[i]);
        EXPECT_EQ(Engine::EnumFromString<TypeParam>(names[i]), member);
    }
}

} // namespace
