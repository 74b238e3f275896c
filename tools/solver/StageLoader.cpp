/*
 * Turns the game's level records into solver stages. A file is parsed as JSON into a record and a
 * level comes from the game's own lookup, and both then take the same conversion, which copies
 * nodes, channels and draw counts. Each node's kind is settled first, because it decides how the
 * node's data is read.
 */
#include "StageLoader.h"

#include "Modules/Utility/LevelSystem/LevelHelper.h"

#include "LevelEditor/FlowerNodeData.h"
#include "LevelEditor/TunnelNodeData.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace Solver {

using LevelEditor::NodeType;

// Node order is kept, since the colour draws follow it. The tray capacity is not taken from the
// record, so the stage keeps its default of 7.
Stage StageLoader::FromRecord(const LevelRecord& record) {
    const LevelEditor::CustomLevelProperties& properties = record.custom_level_properties;
    Stage stage;
    if (properties.Nodes)
        for (const LevelEditor::NodeData& node : *properties.Nodes)
            stage.nodes.push_back(FromNode(node));
    if (properties.Connections)
        for (const LevelEditor::ConnectionData& connection : *properties.Connections)
            stage.channels.push_back({connection.Id1, connection.Id2});
    // A null list draws nothing, as in the game.
    if (properties.RandomFlowerColorData)
        stage.drawCounts.assign(properties.RandomFlowerColorData->begin(),
                                properties.RandomFlowerColorData->end());
    return stage;
}

Stage StageLoader::FromFile(const std::filesystem::path& path) {
    // Binary mode hands the parser the file's bytes without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot read the stage file " + path.string());
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // Malformed JSON throws here, before a record exists.
    return FromRecord(LevelRecord::FromJson(nlohmann::ordered_json::parse(text)));
}

Stage StageLoader::FromLevel(int index, int stageIndex) {
    using Modules::Utility::LevelSystem::LevelHelper;
    return FromRecord(LevelHelper::GetLevelData<LevelEditor::CustomLevelProperties>(index, stageIndex));
}

StageNode StageLoader::FromNode(const LevelEditor::NodeData& node) {
    // Channels refer to nodes by id, so a node without a resolved one could not be joined
    // reliably.
    if (node.Id == -1)
        throw std::invalid_argument("A node without an id (-1); open and save the stage in the editor first");
    StageNode result;
    result.id = node.Id;
    result.kind = KindOf(node.Type, node.Id);
    // Only flowers and tunnels have their data read; junctions and start nodes keep colour 0 and
    // an empty queue.
    if (result.kind == NodeKind::Flower) {
        const auto flower = LevelEditor::FlowerNodeData::FromJson(node.Data);
        result.colour = static_cast<int>(flower.Color);
        result.boxed = flower.IsClosed;
    } else if (result.kind == NodeKind::Tunnel) {
        const auto tunnel = LevelEditor::TunnelNodeData::FromJson(node.Data);
        // A null colour list leaves the tunnel with an empty queue.
        if (tunnel.Colors)
            for (const LevelEditor::FlowerColor colour : *tunnel.Colors)
                result.queue.push_back(static_cast<int>(colour));
    }
    return result;
}

NodeKind StageLoader::KindOf(NodeType type, int id) {
    switch (type) {
    case NodeType::Flower:
        return NodeKind::Flower;
    case NodeType::Tunnel:
        return NodeKind::Tunnel;
    case NodeType::Dummy:
        return NodeKind::Junction;
    case NodeType::Start:
        return NodeKind::Start;
    }
    // Reached when the value matches no case, as a number cast to the enum can.
    throw std::invalid_argument("Node " + std::to_string(id) + " is of no known kind (" +
                                std::to_string(static_cast<int>(type)) + ")");
}

} // namespace Solver
