#pragma once

#include "GeneratorKnobs.h"
#include "LayoutRules.h"

#include "tools/solver/SeededPicker.h"

namespace Generator {

// Fills a laid-out stage's payloads: every colour in whole threes, shuffled over the tunnels' queues and
// the board's flowers; the colours asked to be drawn left open with their counts in the draw list (so
// every draw still deals whole threes); crates on closed buds first.
class ColourDealer {
public:
    static constexpr size_t DRAW_LIST_SIZE = 15;

    static void Deal(StageRecord& stage, const GeneratorKnobs& knobs, Solver::SeededPicker& random);
};

} // namespace Generator
