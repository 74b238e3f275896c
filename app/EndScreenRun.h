#pragma once

#include "CommandLine.h"

#include "tools/solver/Board.h"

#include <optional>
#include <ostream>

namespace App {

// Plays the started level with the bot up to one of its end screens, so a screenshot can show it: to the
// success screen by winning, to the fail screen by filling the tray.
class EndScreenRun {
public:
    // A tap that makes no triple: the first node whose colour stands in the tray less than twice; none
    // when every tap would make one.
    static std::optional<int> FillingTap(const Solver::Board& board);
    // A filling tap while there is one, else the first node that takes a tap, as a player would play on
    // towards the loss.
    static std::optional<int> LosingTap(const Solver::Board& board);

    // Frames until the screen has come in, at the bot's frame length; none, with the reason written to out,
    // when the bot could not play on or the level ended on the other screen.
    static std::optional<int> PlayTo(EndScreen screen, std::ostream& out);
};

} // namespace App
