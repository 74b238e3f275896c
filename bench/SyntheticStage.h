#pragma once

#include "BootedGame.h"

#include <string>

// Stages of any size for the size sweeps, written in the stage file format so that they take the game's own
// reading and building paths. A start node at the top waters the first row; below it the flowers hang in
// columns, each opening the one under it. Colours come in threes in stage order, so a player that always taps
// the first flower it may clears the tray with every third tap; every fourth flower sits in a crate.
class SyntheticStage {
public:
    static constexpr int COLUMNS = 5;
    static constexpr float SPACING = 1.2f;
    static constexpr int COLOURS = 6;

    // The stage file's text for a stage of `nodes` nodes, the start node among them (at least 2).
    static std::string Text(int nodes);
    // Makes the stage of `nodes` nodes stand in for the largest authored stage, which sets its level's
    // rules, and names it for BootedGame::StartStage.
    static StageRef StandIn(int nodes);
};
