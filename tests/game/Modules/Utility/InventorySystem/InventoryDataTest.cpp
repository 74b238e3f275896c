/*
 * Covers both directions of the inventory data: Load reads the item list from the JSON asset in
 * the resource folder, and Save writes the item names out as a C++ enumeration. Loading is strict
 * about missing members but lenient about how a slot or a member name is written.
 */
#include "Modules/Utility/InventorySystem/InventoryData.h"

#include "InventoryAssetFolder.h"
#include "engine/Storage/Application.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

using Modules::Utility::InventorySystem::AnalyticsMappingEnum;
using Modules::Utility::InventorySystem::InventoryData;
using Modules::Utility::InventorySystem::InventoryDataItem;
using ::testing::HasSubstr;

class InventoryDataTest : public GameTest {};

TEST_F(InventoryDataTest, TheCommittedAssetHoldsTheSingleItemTest) {
    // No asset folder is set up here, so this reads the project's own asset.
    EXPECT_EQ(InventoryData::Load().Items, (std::vector<InventoryDataItem>{{"test", 0, false}}));
}

TEST_F(InventoryDataTest, SlotsAreReadByNameOrNumberAndAMissingMemberIsNamed) {
    // The second item spells its key "NAME" and gives its slot as 14, which has to load as no_ads.
    InventoryAssetFolder assets(R"([)" + InventoryAssetFolder::Item("coins", 5, false, "currency_1") +
                                R"(, {"NAME": "hours", "defaultValue": 2, "isTimed": true, "mappingEnum": 14,
                                      "isRestorable": true}])");
    EXPECT_EQ(InventoryData::Load().Items,
              (std::vector<InventoryDataItem>{{"coins", 5, false, AnalyticsMappingEnum::currency_1, false},
                                              {"hours", 2, true, AnalyticsMappingEnum::no_ads, true}}));

    // Takes over from the first folder while it lives, so the next Load has to read the asset
    // afresh.
    InventoryAssetFolder incomplete(R"([{"name": "coins", "defaultValue": 5}])");
    try {
        InventoryData::Load();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("isTimed"));
    }
}

TEST_F(InventoryDataTest, SaveWritesTheItemNamesInOrderAsTheEnumeration) {
    TempDir project;
    // Save writes below the project path; the temporary folder keeps it away from the real
    // sources.
    Engine::Application::SetProjectPath(project.Path());
    InventoryData{{{"coins", 0}, {"gems", 0}}}.Save();

    std::ifstream header(project.Path() / (std::string(InventoryData::ENUM_PATH) + ".h"));
    const std::string text(std::istreambuf_iterator<char>(header), {});
    EXPECT_THAT(text, HasSubstr("namespace Modules::Utility::InventorySystem\n"));
    // The order matters because position gives an enumerator its number: coins is 0 and gems is 1.
    EXPECT_THAT(text, HasSubstr("\t\tcoins,\n\t\tgems,\n\t};"));
}
