/*
 * Generates a playable stage of a chosen size as JSON text and puts it in the place of an existing
 * one. Text lists a start node and a grid of flowers, then the connections that feed them, and
 * wraps both in the stage object; StandIn passes that text to LevelHelper under the reference it
 * got from LargestAuthoredStage. The two lists meet only through node ids, so the numbering in
 * Flower and in Text must change together.
 */
#include "SyntheticStage.h"

#include "LevelEditor/GameController.h"
#include "LevelEditor/NodeType.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;
using LevelEditor::NodeType;

constexpr float START_Y = 7.6f;

Json Vector(float x, float y) {
    return {{"X", x}, {"Y", y}, {"Z", 0.0f}};
}

Json Node(NodeType type, int id, float x, float y, Json data) {
    return {{"Type", static_cast<int>(type)},
            {"Id", id},
            {"Position", Vector(x, y)},
            {"Rotation", Vector(0.0f, 0.0f)},
            {"Data", std::move(data)}};
}

// Flower k (from 0, in stage order) sits in row k / COLUMNS under the start node.
Json Flower(int k) {
    const int row = k / SyntheticStage::COLUMNS;
    const int column = k % SyntheticStage::COLUMNS;
    // Centres the grid on x = 0: with 5 columns 1.2 apart, column 0 sits at -2.4, column 2 at 0
    // and column 4 at 2.4.
    const float x =
        (static_cast<float>(column) - (SyntheticStage::COLUMNS - 1) / 2.0f) * SyntheticStage::SPACING;
    const float y = START_Y - static_cast<float>(row + 1) * SyntheticStage::SPACING;
    // Flowers 0 to 2 get colour 1 and 3 to 5 colour 2; after colour 6 it wraps, so flower 18 has
    // colour 1 again.
    const Json data{{"Color", 1 + (k / 3) % SyntheticStage::COLOURS}, {"IsClosed", k % 4 == 3}};
    return Node(NodeType::Flower, k + 1, x, y, data);
}

Json Channel(int id1, int id2) {
    return {{"Id1", id1}, {"Id2", id2}};
}

} // namespace

std::string SyntheticStage::Text(int nodes) {
    if (nodes < 2)
        throw std::invalid_argument("a synthetic stage needs its start node and a flower");
    const int flowers = nodes - 1;
    // Flowers take the ids 1 to flowers, the start node the one after.
    const int startId = nodes;
    Json list = Json::array({Node(NodeType::Start, startId, 0.0f, START_Y, Json::object())});
    Json channels = Json::array();
    for (int k = 0; k < flowers; ++k) {
        list.push_back(Flower(k));
        // The first row hangs on the start node, every other flower on the one above it.
        channels.push_back(Channel(k < COLUMNS ? startId : k + 1 - COLUMNS, k + 1));
    }
    const Json properties{{"Nodes", std::move(list)},
                          {"Connections", std::move(channels)},
                          {"RandomFlowerColorData", Json(LevelEditor::GameController::DRAW_CANDIDATES, 0)},
                          {"Move", 0},
                          {"Time", 0}};
    const Json stage{{"Index", 0},  {"Type", 0},        {"width", 0},
                     {"height", 0}, {"tiles", nullptr}, {"custom_level_properties", properties}};
    return stage.dump();
}

StageRef SyntheticStage::StandIn(int nodes) {
    StageRef ref = LargestAuthoredStage();
    // A count below 2 still ends in Text's exception, before SetStandInStage is called.
    ref.nodes = static_cast<size_t>(nodes);
    Modules::Utility::LevelSystem::LevelHelper::SetStandInStage(ref.level, ref.stage, Text(nodes));
    return ref;
}
