/*
 * Measures a stage record by loading it as a one-stage level and playing it through StagePlay.
 */
#include "FairBotMeter.h"

#include "tools/fairplay/StagePlay.h"
#include "tools/solver/StageLoader.h"

namespace Generator {

double FairBotMeter::WinRate(const StageRecord& stage) const {
    return FairPlay::StagePlay::Measure({Solver::StageLoader::FromRecord(stage)}, _plays, _firstSeed)
        .WinRate();
}

} // namespace Generator
