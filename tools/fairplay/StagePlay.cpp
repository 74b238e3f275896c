/*
 * Runs whole games on the solver's board with a chooser in the player's place, and adds up the
 * results. Measure calls PlayLevel once per seed, PlayLevel draws each stage's colours and hands
 * the board to Play, and Play alternates between asking the chooser and tapping. The fair chooser
 * carries its random stream from one choice to the next, so a result repeats only with a fresh
 * chooser from the same seed, asked in the same order.
 */
#include "StagePlay.h"

#include "FairPlayer.h"
#include "PlayerView.h"

#include "tools/solver/ColourDraw.h"
#include "tools/solver/SeededPicker.h"
#include "tools/solver/StageLoader.h"

#include "Modules/Utility/LevelSystem/LevelHelper.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace FairPlay {

StagePlay::TapChooser StagePlay::FairChooser(uint64_t seed) {
    // Shared, so that copies of the chooser go on with one stream of draws.
    auto player = std::make_shared<FairPlayer>(seed);
    return [player](const Solver::Board& board) { return player->Choose(PlayerView::Of(board)); };
}

PlayResult StagePlay::Play(Solver::Board board, const TapChooser& choose) {
    PlayResult result;
    int refusedInARow = 0;
    // A refused tap leaves the board as it was, so without the limit a chooser that repeats one
    // would loop for ever.
    while (board.GetOutcome() == Solver::Outcome::Playing && refusedInARow < MAX_REFUSED_IN_A_ROW) {
        const std::optional<int> tap = choose(board);
        if (!tap)
            break;
        if (!board.CanTap(*tap)) {
            ++result.wrongMoves;
            ++refusedInARow;
            continue;
        }
        refusedInARow = 0;
        ++result.taps;
        // The board leaves the last flower's match to the game once the stage is won.
        if (board.Tap(*tap) != Solver::Outcome::Won)
            result.highestFill =
                std::max(result.highestFill, static_cast<int>(board.GetTray().Slots().size()));
    }
    result.won = board.GetOutcome() == Solver::Outcome::Won;
    return result;
}

PlayResult StagePlay::PlayStage(const Solver::Stage& stage, uint64_t seed) {
    Solver::SeededPicker draws(seed);
    return Play(Solver::Board(Solver::ColourDraw::Apply(stage, std::ref(draws))), FairChooser(seed));
}

PlayResult StagePlay::PlayLevel(const std::vector<Solver::Stage>& stages, uint64_t seed) {
    // Passed on by std::ref so that each stage goes on in this stream where the stage before
    // stopped, instead of starting from the seed again.
    Solver::SeededPicker draws(seed);
    const TapChooser choose = FairChooser(seed);
    PlayResult level;
    // Starts as won, so an empty list of stages counts as a win without taps.
    level.won = true;
    for (const Solver::Stage& stage : stages) {
        const PlayResult played =
            Play(Solver::Board(Solver::ColourDraw::Apply(stage, std::ref(draws))), choose);
        level.taps += played.taps;
        level.wrongMoves += played.wrongMoves;
        level.highestFill = std::max(level.highestFill, played.highestFill);
        if (!played.won) {
            level.won = false;
            break;
        }
    }
    return level;
}

LevelMeasure StagePlay::Measure(const std::vector<Solver::Stage>& stages, int plays, uint64_t firstSeed) {
    LevelMeasure measure;
    for (int play = 0; play < plays; ++play) {
        const PlayResult result = PlayLevel(stages, firstSeed + static_cast<uint64_t>(play));
        ++measure.plays;
        measure.wins += result.won ? 1 : 0;
        // The means hold plain sums until the division after the loop. Lost plays count too, with
        // the taps made up to the stage that ended them.
        measure.meanTaps += result.taps;
        measure.meanWrongMoves += result.wrongMoves;
        measure.meanHighestFill += result.highestFill;
    }
    if (plays > 0) {
        measure.meanTaps /= plays;
        measure.meanWrongMoves /= plays;
        measure.meanHighestFill /= plays;
    }
    return measure;
}

std::vector<Solver::Stage> StagePlay::LoadLevel(int level) {
    using Modules::Utility::LevelSystem::LevelHelper;
    std::vector<Solver::Stage> stages;
    const int count = LevelHelper::GetLevelInfo(level).StageCount;
    for (int stage = 1; stage <= count; ++stage)
        stages.push_back(Solver::StageLoader::FromLevel(level, stage));
    return stages;
}

} // namespace FairPlay
