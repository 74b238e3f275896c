#pragma once

#include "LayoutRules.h"

namespace Generator {

// Plays a stage as a player would and says how often that wins, from 0 to 1. The generator keeps a stage
// only when the rate falls in the knobs' range; without a meter it measures nothing.
class WinRateMeter {
public:
    virtual ~WinRateMeter() = default;
    virtual double WinRate(const StageRecord& stage) const = 0;
};

} // namespace Generator
