/*
 * Copies the running game's nodes, channels and slot count into a solver stage, so the solver can
 * work from the board as it stands.
 */
#include "LiveStage.h"

#include "LevelEditor/Flower.h"
#include "LevelEditor/GameController.h"
#include "LevelEditor/Tunnel.h"
#include "tools/solver/StageLoader.h"

namespace App {
namespace {

Solver::StageNode ReadNode(const LevelEditor::NodeBase& node) {
    Solver::StageNode result;
    result.id = node.Id;
    result.kind = Solver::StageLoader::KindOf(node.Type, node.Id);
    // The node's dynamic type decides which fields are filled; one that is neither flower nor
    // tunnel keeps the default colour and queue.
    if (const auto* flower = dynamic_cast<const LevelEditor::Flower*>(&node)) {
        result.colour = static_cast<int>(flower->Color);
        result.boxed = flower->IsClosed;
    } else if (const auto* tunnel = dynamic_cast<const LevelEditor::Tunnel*>(&node)) {
        for (const LevelEditor::FlowerColor colour : tunnel->FlowerColors())
            result.queue.push_back(static_cast<int>(colour));
    }
    return result;
}

} // namespace

Solver::Stage LiveStage::Read(const LevelEditor::GameController& controller) {
    Solver::Stage stage;
    // Entries with an empty reference are skipped, as ReadNode needs a real node.
    for (const auto& [id, node] : controller.nodes)
        if (node)
            stage.nodes.push_back(ReadNode(*node));
    for (const auto& [ends, connection] : controller.connections)
        stage.channels.push_back({ends.first, ends.second});
    // Capacity is the number of slots, whether or not they are filled.
    stage.trayCapacity = static_cast<int>(controller.slots.size());
    return stage;
}

} // namespace App
