#pragma once

#include "WinRateMeter.h"

#include <cstdint>

namespace Generator {

// The player-like bot as the generator's meter: the stage played once per seed, its colours drawn anew each
// time, as the difficulty report plays a level.
class FairBotMeter : public WinRateMeter {
public:
    static constexpr int PLAYS = 200;

    explicit FairBotMeter(int plays = PLAYS, uint64_t firstSeed = 1) : _plays(plays), _firstSeed(firstSeed) {}

    double WinRate(const StageRecord& stage) const override;

private:
    int _plays;
    uint64_t _firstSeed;
};

} // namespace Generator
