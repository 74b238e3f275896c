#pragma once

#include <cstdint>
#include <vector>

namespace Solver {

enum class NodeKind : uint8_t {
    Flower,
    // Invisible: passes water on the moment it arrives.
    Junction,
    // Hands over a queue of flowers, front first.
    Tunnel,
    // A water source; its neighbours are open from the start.
    Start,
};

// One node of a stage. Colours are the game's colour numbers; before the draw, OPEN_COLOUR marks an entry
// the draw fills (after it, 0 is an ordinary colour like any other).
struct StageNode {
    int id = 0;
    NodeKind kind = NodeKind::Flower;
    // Flowers only.
    int colour = 0;
    // Flowers only: the box breaks as the flower opens, so it changes no rule.
    bool boxed = false;
    // Tunnels only, front first.
    std::vector<int> queue;
};

// A channel between two nodes, named by their ids.
struct Channel {
    int id1 = 0;
    int id2 = 0;
};

// A stage as the solver sees it.
struct Stage {
    static constexpr int OPEN_COLOUR = 0;
    static constexpr int DEFAULT_TRAY_CAPACITY = 7;

    // In the order of the stage file, which is the order of the draws.
    std::vector<StageNode> nodes;
    std::vector<Channel> channels;
    int trayCapacity = DEFAULT_TRAY_CAPACITY;
    // Entry c: how many open entries may still receive colour c.
    std::vector<int> drawCounts;
};

} // namespace Solver
