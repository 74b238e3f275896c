/*
 * Checks how ScreenData reads its items from the "ScreenData" asset and how Save turns them into
 * an enum header. The first test reads the committed asset and compares it with the compiled
 * ScreenType names, so the two cannot drift apart unnoticed. The parsing tests put a
 * ScreenAssetFolder in its place for one case at a time, and the save test writes below a
 * temporary project path.
 */
#include "Modules/UI/ScreenManager/ScreenData.h"

#include "Modules/UI/ScreenManager/ScreenTypeNames.h"
#include "ScreenAssetFolder.h"
#include "engine/Storage/Application.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

using Modules::UI::ScreenManager::ScreenData;
using Modules::UI::ScreenManager::ScreenDataItem;
using Modules::Utility::SceneHandler::SceneType;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class ScreenDataTest : public GameTest {};

TEST_F(ScreenDataTest, TheCommittedAssetListsTheScreenTypeMembersInOrder) {
    std::vector<std::string> names;
    for (const ScreenDataItem& item : ScreenData::Load().Items)
        names.push_back(item.Name);
    std::vector<std::string> members;
    for (const auto& [name, member] : Engine::EnumNames<Modules::UI::ScreenManager::ScreenType>::names)
        members.emplace_back(name);
    // Comparing whole vectors makes a missing, extra or reordered entry fail, not just a renamed
    // one.
    EXPECT_EQ(names, members);
}

TEST_F(ScreenDataTest, PrewarmScenesAreANameANumberOrAListWhoseFlagsCombine) {
    const struct {
        const char* json;
        SceneType expected;
    } cases[] = {
        {R"("LevelEditor")", SceneType::LevelEditor},
        {R"("leveleditor")", SceneType::LevelEditor},
        {"1", SceneType::LevelEditor},
        {R"(["None", "LevelEditor"])", SceneType::LevelEditor},
        {"[]", SceneType::None},
        {"-1", static_cast<SceneType>(-1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The case text is pasted in as raw JSON, so string cases carry their own quotes. The
        // folder lives for one pass of the loop, which gives each case its own asset.
        ScreenAssetFolder assets(std::string(R"([{"Name": "FailScreen", "PrewarmScenes": )") + c.json + "}]");
        EXPECT_EQ(ScreenData::Load().Items, (std::vector<ScreenDataItem>{{"FailScreen", c.expected}}));
    }
}

TEST_F(ScreenDataTest, AMissingMemberOrAnUnknownSceneIsNamed) {
    const struct {
        const char* items;
        const char* expectedMessage;
    } cases[] = {
        {R"([{"Name": "FailScreen"}])", "PrewarmScenes"},
        {R"([{"PrewarmScenes": "None"}])", "Name"},
        {R"([{"Name": "FailScreen", "PrewarmScenes": ["LevelEditor", "Shop"]}])", "\"Shop\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        ScreenAssetFolder assets(c.items);
        EXPECT_THAT([] { ScreenData::Load(); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(c.expectedMessage)));
    }
}

// If Save wrote no header at ENUM_PATH, the text read back would be empty and both checks would
// fail.
TEST_F(ScreenDataTest, SaveWritesTheItemNamesInOrderAsScreenType) {
    TempDir project;
    Engine::Application::SetProjectPath(project.Path());
    ScreenData{{{"InfoScreen", SceneType::None}, {"ShopScreen", SceneType::LevelEditor}}}.Save();

    std::ifstream header(project.Path() / (std::string(ScreenData::ENUM_PATH) + ".h"));
    const std::string text(std::istreambuf_iterator<char>(header), {});
    EXPECT_THAT(text, HasSubstr("namespace Modules::UI::ScreenManager\n"));
    EXPECT_THAT(text, HasSubstr("\tenum class ScreenType\n\t{\n\t\tInfoScreen,\n\t\tShopScreen,\n\t};"));
}
