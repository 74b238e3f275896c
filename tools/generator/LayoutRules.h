#pragma once

#include "LevelEditor/CustomLevelProperties.h"
#include "Modules/Utility/LevelSystem/LevelDataBase.h"

#include <optional>
#include <string>

namespace Generator {

using StageRecord = Modules::Utility::LevelSystem::LevelDataBase<LevelEditor::CustomLevelProperties>;

// What makes a stage read well on the portrait board, as the authored stages are laid out.
class LayoutRules {
public:
    // The board's area inside the camera's framing: the framing keeps 3.6 either side of the centre in
    // view, and a node needs room for its petals and the lawn's edge; the top holds the start, the bottom
    // keeps clear of the tray.
    static constexpr float MIN_X = -2.4f;
    static constexpr float MAX_X = 2.4f;
    static constexpr float MIN_Y = 1.2f;
    static constexpr float MAX_Y = 7.6f;
    // Centre to centre between two nodes the player sees (flowers and tunnels).
    static constexpr float MIN_VISIBLE_GAP = 1.1f;
    // Centre to centre between any two nodes, invisible ones included.
    static constexpr float MIN_GAP = 0.6f;
    // How near a channel may pass a node it does not join.
    static constexpr float CHANNEL_CLEARANCE = 0.45f;

    // Pairs of channels that cross; channels meeting at a node do not.
    static int CountCrossings(const StageRecord& stage);
    // The first rule the stage breaks, or none: every node inside the board's area, no two nodes too close,
    // no channel passing over a node, and exactly `crossings` crossing pairs.
    static std::optional<std::string> FirstBroken(const StageRecord& stage, int crossings);
};

} // namespace Generator
