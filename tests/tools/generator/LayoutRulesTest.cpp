/*
 * Builds small stage records by hand and checks what LayoutRules::FirstBroken says about each,
 * given the number of crossings asked for. A case expects either no broken rule or a word from the
 * message, so the rest of the wording can change freely.
 */
#include "tools/generator/LayoutRules.h"

#include "LevelEditor/NodeData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Generator::LayoutRules;
using Generator::StageRecord;
using LevelEditor::NodeType;

struct At {
    int id;
    float x;
    float y;
    // Flower is the default, so the cases name a type only for starts and junctions.
    NodeType type = NodeType::Flower;
};

// Fills in only what a layout needs: type, id, place and channels. The node data stays an empty
// object.
StageRecord StageOf(const std::vector<At>& nodes, const std::vector<std::pair<int, int>>& channels) {
    StageRecord stage;
    for (const At& node : nodes)
        stage.custom_level_properties.Nodes->push_back(
            {node.type, node.id, LevelEditor::SerializedVector3{node.x, node.y, 0.0f},
             LevelEditor::SerializedVector3{}, nlohmann::ordered_json::object()});
    for (const auto& [id1, id2] : channels)
        stage.custom_level_properties.Connections->push_back({id1, id2});
    return stage;
}

struct RuleCase {
    const char* name;
    StageRecord stage;
    // The count has to match both ways: a crossing with 0 asked for and none with 1 asked for are
    // both refused.
    int crossings;
    // A word of the broken rule's text, or none when the stage keeps every rule.
    std::optional<std::string> broken;
};

TEST(LayoutRulesTest, FindsTheRuleAStageBreaks) {
    const At start{301, 0.0f, 7.4f, NodeType::Start};
    // The places lie on either side of the limits. A flower 1.0 from another overlaps, while a
    // junction passes at 0.7 and fails at 0.3. In the crossing cases the two diagonals meet at (0,
    // 5.3), away from all four flowers.
    const RuleCase cases[] = {
        {"a tidy fan", StageOf({start, {1, -1.2f, 6.0f}, {2, 1.2f, 6.0f}}, {{301, 1}, {301, 2}}), 0,
         std::nullopt},
        {"past the board's side", StageOf({start, {1, 2.6f, 6.0f}}, {{301, 1}}), 0, "outside"},
        {"below the board", StageOf({start, {1, 0.0f, 0.8f}}, {{301, 1}}), 0, "outside"},
        {"two flowers too close", StageOf({start, {1, 0.0f, 6.0f}, {2, 1.0f, 6.0f}}, {}), 0, "overlaps"},
        // Invisible nodes may stand closer to a flower, but not on it.
        {"a junction beside a flower",
         StageOf({start, {1, 0.0f, 6.0f}, {101, 0.7f, 6.0f, NodeType::Dummy}}, {}), 0, std::nullopt},
        {"a junction on a flower", StageOf({start, {1, 0.0f, 6.0f}, {101, 0.3f, 6.0f, NodeType::Dummy}}, {}),
         0, "overlaps"},
        {"a channel over a flower", StageOf({start, {1, 0.0f, 6.0f}, {2, 0.0f, 4.6f}}, {{301, 2}}), 0,
         "runs over"},
        {"an unasked crossing",
         StageOf({{1, -1.2f, 6.0f}, {2, 1.2f, 6.0f}, {3, -1.2f, 4.6f}, {4, 1.2f, 4.6f}}, {{1, 4}, {2, 3}}), 0,
         "crossing"},
        {"an asked crossing",
         StageOf({{1, -1.2f, 6.0f}, {2, 1.2f, 6.0f}, {3, -1.2f, 4.6f}, {4, 1.2f, 4.6f}}, {{1, 4}, {2, 3}}), 1,
         std::nullopt},
        // Channels meeting at a node do not cross.
        {"a crossing asked for but missing",
         StageOf({start, {1, -1.2f, 6.0f}, {2, 1.2f, 6.0f}}, {{301, 1}, {301, 2}}), 1, "crossing"},
    };
    for (const RuleCase& rule : cases) {
        const std::optional<std::string> found = LayoutRules::FirstBroken(rule.stage, rule.crossings);
        // Asserted, not expected: past this line both texts are set or neither is, so the
        // dereferences below hold.
        ASSERT_EQ(found.has_value(), rule.broken.has_value()) << rule.name << ": " << found.value_or("");
        if (found) {
            EXPECT_NE(found->find(*rule.broken), std::string::npos) << rule.name << ": " << *found;
        }
    }
}

} // namespace
