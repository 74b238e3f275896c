/*
 * Turns consecutive seeds into finished stages, rejecting those that miss the knobs. TryStep
 * builds, deals and measures one stage and throws StageRejected when it does not fit; Generate
 * catches that, logs the reason and moves to the next seed. Generate gives up at the first stage
 * that uses up its attempts and returns what it has so far.
 */
#include "StageGenerator.h"

#include "ColourDealer.h"
#include "LayoutBuilder.h"
#include "StageRejected.h"

#include "tools/solver/SeededPicker.h"

#include <iomanip>
#include <sstream>
#include <string>
#include <utility>

namespace Generator {
namespace {

// Two decimals at most, for the report.
std::string Describe(double value) {
    std::ostringstream text;
    text << std::setprecision(2) << value;
    return text.str();
}

std::string Describe(const Range& range) {
    return Describe(range.low) + " to " + Describe(range.high);
}

} // namespace

StageGenerator::StageGenerator(GeneratorKnobs knobs, const WinRateMeter* meter)
    : _knobs(std::move(knobs)), _meter(meter) {
    _knobs.Validate();
}

GeneratedStage StageGenerator::TryStep(int levelIndex, uint64_t seed) const {
    // The layout and the dealer use this one picker in turn, so a change in how many numbers the
    // layout takes also changes the colours of the same seed.
    Solver::SeededPicker random(seed);
    GeneratedStage generated;
    generated.seed = seed;
    generated.record = LayoutBuilder(_knobs, random).Build();
    generated.record.Index = levelIndex;
    ColourDealer::Deal(generated.record, _knobs, random);
    generated.measure = StageCheck::Measure(generated.record, seed);
    if (!_knobs.trayNeed.Contains(generated.measure.trayNeed))
        throw StageRejected("tray need " + std::to_string(generated.measure.trayNeed) + " is outside " +
                            Describe(_knobs.trayNeed));
    // The meter runs last, so it is spent only on stages that the solver has passed and whose tray
    // need fits.
    if (_meter) {
        generated.winRate = _meter->WinRate(generated.record);
        if (!_knobs.winRate.Contains(*generated.winRate))
            throw StageRejected("win rate " + Describe(*generated.winRate) + " is outside " +
                                Describe(_knobs.winRate));
    }
    return generated;
}

GenerationResult StageGenerator::Generate(int levelIndex, uint64_t seed) const {
    GenerationResult result;
    for (int stage = 1; stage <= _knobs.stages; ++stage) {
        bool kept = false;
        // The seed also advances after a kept stage: if stage 1 is kept at seed 12, stage 2 starts
        // at 13 and no seed is used twice. The attempt count starts afresh for each stage.
        for (int attempt = 0; attempt < _knobs.attempts && !kept; ++attempt, ++seed) {
            try {
                result.stages.push_back(TryStep(levelIndex, seed));
                result.attempts.push_back({stage, seed, {}});
                kept = true;
            } catch (const StageRejected& rejected) {
                // Only rejections are caught; any other exception ends the whole run.
                result.attempts.push_back({stage, seed, rejected.what()});
            }
        }
        if (!kept)
            return result;
    }
    return result;
}

} // namespace Generator
