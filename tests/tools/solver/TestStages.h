#pragma once

#include "tools/solver/Board.h"
#include "tools/solver/Stage.h"

#include <utility>
#include <vector>

// Small hand-made stages for the solver's tests.
namespace TestStages {

using Solver::Channel;
using Solver::NodeKind;
using Solver::Stage;
using Solver::StageNode;

inline StageNode Flower(int id, int colour, bool boxed = false) {
    return {id, NodeKind::Flower, colour, boxed, {}};
}

inline StageNode Tunnel(int id, std::vector<int> queue) {
    return {id, NodeKind::Tunnel, 0, false, std::move(queue)};
}

inline StageNode Start(int id) {
    return {id, NodeKind::Start, 0, false, {}};
}

inline StageNode Junction(int id) {
    return {id, NodeKind::Junction, 0, false, {}};
}

inline Stage Make(std::vector<StageNode> nodes, std::vector<Channel> channels,
                  int trayCapacity = Stage::DEFAULT_TRAY_CAPACITY) {
    return {std::move(nodes), std::move(channels), trayCapacity, {}};
}

// Start node 301 joined to every node given: all of them open from the first moment.
inline Stage AllOpen(std::vector<StageNode> nodes, int trayCapacity = Stage::DEFAULT_TRAY_CAPACITY) {
    std::vector<Channel> channels;
    for (const StageNode& node : nodes)
        channels.push_back({301, node.id});
    nodes.push_back(Start(301));
    return Make(std::move(nodes), std::move(channels), trayCapacity);
}

// A fresh board of the stage after the taps.
inline Solver::Board Play(const Stage& stage, const std::vector<int>& taps) {
    Solver::Board board(stage);
    for (const int id : taps)
        board.Tap(id);
    return board;
}

} // namespace TestStages
