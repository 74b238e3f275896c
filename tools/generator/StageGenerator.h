#pragma once

#include "GeneratorKnobs.h"
#include "LayoutRules.h"
#include "StageCheck.h"
#include "WinRateMeter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Generator {

// One seed step and what became of it.
struct GenerationAttempt {
    int stage = 0;
    uint64_t seed = 0;
    // Empty when the step's stage was kept.
    std::string rejection;
};

struct GeneratedStage {
    StageRecord record;
    uint64_t seed = 0;
    StageMeasure measure;
    // None without a meter.
    std::optional<double> winRate;
};

struct GenerationResult {
    // Fewer than the knobs ask for when a stage ran out of attempts.
    std::vector<GeneratedStage> stages;
    std::vector<GenerationAttempt> attempts;
};

// Stages from knobs and a seed: each seed step lays out a stage, deals its colours and checks it with the
// solver (and the meter, when given); a step that fails is noted and the next one tried. Steps run on from
// one stage to the next, so the same knobs and seed always give the same stages.
class StageGenerator {
public:
    StageGenerator(GeneratorKnobs knobs, const WinRateMeter* meter = nullptr);

    // The stages of level `levelIndex`, starting at seed step `seed`.
    GenerationResult Generate(int levelIndex, uint64_t seed) const;
    // One seed step's stage; throws StageRejected with the reason it fails.
    GeneratedStage TryStep(int levelIndex, uint64_t seed) const;

private:
    GeneratorKnobs _knobs;
    const WinRateMeter* _meter;
};

} // namespace Generator
