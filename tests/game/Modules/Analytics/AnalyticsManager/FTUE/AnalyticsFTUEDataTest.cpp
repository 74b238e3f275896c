/*
 * Loads the FTUE items from a JSON asset and checks the enumeration header that SortAndSave
 * generates from them. The project path points at a temporary folder, so the header is written
 * there and read back line by line to compare its members with the sorted items.
 */
#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEData.h"

#include "FTUEAssetFolder.h"
#include "engine/Storage/Application.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using Modules::Analytics::AnalyticsManager::FTUE::AnalyticsFTUEData;
using Modules::Analytics::AnalyticsManager::FTUE::AnalyticsFTUEItem;
using ::testing::ElementsAreArray;

class AnalyticsFTUEDataTest : public GameTest {
protected:
    // Must be set before SortAndSave, which writes its header below the project path.
    AnalyticsFTUEDataTest() { Engine::Application::SetProjectPath(project.Path()); }

    // The member lines of the enumeration header SortAndSave wrote.
    std::vector<std::string> WrittenMembers() const {
        std::ifstream header(project.Path() / "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEType.h");
        EXPECT_TRUE(header);
        std::vector<std::string> members;
        // Members are the lines indented by two tabs. The substring drops those tabs and one
        // closing character: a line of eight characters gives a name of five.
        for (std::string line; std::getline(header, line);)
            if (line.starts_with("\t\t"))
                members.push_back(line.substr(2, line.size() - 3));
        return members;
    }

    TempDir project;
};

TEST_F(AnalyticsFTUEDataTest, ItemsAreReadInAssetOrderWithLenientMemberNames) {
    FTUEAssetFolder assets(R"([{"Name": "Second", "Index": 2}, {"name": "First", "INDEX": 1}])");
    EXPECT_EQ(AnalyticsFTUEData::Load().Items, (std::vector<AnalyticsFTUEItem>{{"Second", 2}, {"First", 1}}));

    // Member names may differ in case, but an item without an index makes the whole load fail.
    assets.Write(R"([{"Name": "NoIndex"}])");
    EXPECT_THROW(AnalyticsFTUEData::Load(), std::runtime_error);
}

TEST_F(AnalyticsFTUEDataTest, SortAndSaveOrdersByIndexAndWritesTheMembersInThatOrder) {
    // In the second case Early and AlsoEarly share index 1 and keep their given order, so the sort
    // has to be stable.
    const struct {
        std::vector<AnalyticsFTUEItem> items;
        std::vector<AnalyticsFTUEItem> sorted;
    } cases[] = {
        {{{"Third", 3}, {"First", 1}, {"Second", 2}}, {{"First", 1}, {"Second", 2}, {"Third", 3}}},
        {{{"Late", 2}, {"Early", 1}, {"AlsoEarly", 1}}, {{"Early", 1}, {"AlsoEarly", 1}, {"Late", 2}}},
    };
    for (const auto& c : cases) {
        AnalyticsFTUEData data{c.items};
        data.SortAndSave();

        EXPECT_EQ(data.Items, c.sorted);
        std::vector<std::string> names;
        for (const auto& item : c.sorted)
            names.push_back(item.Name);
        EXPECT_THAT(WrittenMembers(), ElementsAreArray(names));
    }
}
