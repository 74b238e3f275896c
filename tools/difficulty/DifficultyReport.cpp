/*
 * Measures levels in two phases. Load reads the game's data on the calling thread into a
 * LevelContent that stands by itself, and Measure then works from that content alone, so that
 * workers can run it side by side. MeasureLevels joins the two: workers claim indexes from a
 * shared atomic counter and store results by index, which keeps the order of the input whatever
 * finishes first. CanBeLost throws when a search stays undecided; Measure puts the level's number
 * in front of that error, and MeasureLevels carries it back to the caller.
 */
#include "DifficultyReport.h"

#include "LossSearch.h"

#include "tools/generator/StageCheck.h"
#include "tools/solver/StageLoader.h"

#include "GamePlay/Tutorial/MechanicDetector.h"
#include "LevelEditor/CustomLevelProperties.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

namespace Difficulty {

using GamePlay::Tutorial::Mechanic;
using Modules::Utility::LevelSystem::LevelHelper;

LevelContent DifficultyReport::Load(int level) {
    const auto& info = LevelHelper::GetLevelInfo(level);
    LevelContent content;
    content.level = level;
    content.type = info.LevelType;
    // Stages may repeat a mechanic: the set keeps one of each and hands them out in enum order
    // below.
    std::set<Mechanic> mechanics;
    for (int stage = 1; stage <= info.StageCount; ++stage) {
        const auto record = LevelHelper::GetLevelData<LevelEditor::CustomLevelProperties>(level, stage);
        content.stages.push_back(Solver::StageLoader::FromRecord(record));
        for (const auto& sighting :
             GamePlay::Tutorial::MechanicDetector::Detect(record.custom_level_properties, info.StageCount))
            mechanics.insert(sighting.mechanic);
    }
    content.mechanics.assign(mechanics.begin(), mechanics.end());
    return content;
}

LevelDifficulty DifficultyReport::Measure(const LevelContent& content, int plays, uint64_t firstSeed) {
    LevelDifficulty difficulty;
    difficulty.level = content.level;
    difficulty.stages = static_cast<int>(content.stages.size());
    difficulty.type = content.type;
    difficulty.measure = FairPlay::StagePlay::Measure(content.stages, plays, firstSeed);
    difficulty.mechanics = content.mechanics;
    try {
        difficulty.losable = CanBeLost(content.stages);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("level " + std::to_string(content.level) + ": " + error.what());
    }
    return difficulty;
}

std::vector<LevelDifficulty> DifficultyReport::MeasureLevels(const std::vector<int>& levels, int plays,
                                                             uint64_t firstSeed, unsigned threads) {
    std::vector<LevelContent> contents;
    for (const int level : levels)
        contents.push_back(Load(level));
    // Full size before the workers start: they write separate elements, so no lock is needed and
    // nothing moves under them.
    std::vector<LevelDifficulty> measured(contents.size());
    std::atomic<size_t> next = 0;
    std::mutex failureGuard;
    std::exception_ptr failure;
    const auto work = [&] {
        // The counter runs past the end: with 3 levels and 2 workers, each worker stops on an
        // index too high (3 or 4) and the counter ends at 5.
        for (size_t index = next++; index < contents.size(); index = next++) {
            try {
                measured[index] = Measure(contents[index], plays, firstSeed);
            } catch (...) {
                const std::lock_guard lock(failureGuard);
                // The first failure caught is kept and the worker goes on; an exception leaving
                // the thread would end the program.
                failure = failure ? failure : std::current_exception();
            }
        }
    };
    std::vector<std::jthread> workers;
    // 0 threads with 5 levels gives 1 worker, 8 threads with 3 levels gives 3, and no levels gives
    // none.
    const size_t workerCount = std::min<size_t>(std::max(threads, 1u), contents.size());
    for (size_t worker = 0; worker < workerCount; ++worker)
        workers.emplace_back(work);
    // Destroying a jthread joins it, so from here on failure and measured can be read without the
    // lock.
    workers.clear();
    if (failure)
        std::rethrow_exception(failure);
    return measured;
}

std::vector<int> DifficultyReport::TableLevels() {
    std::vector<int> levels;
    for (const auto& info : LevelHelper::GetLevelsInfo().LevelsInfo)
        levels.push_back(info.LevelIndex);
    return levels;
}

// One losable draw settles the answer; false needs every draw of every stage proved safe. An
// undecided draw throws at once, even if a later one would be losable. Draws start from FIRST_SEED
// whatever seed the plays use.
bool DifficultyReport::CanBeLost(const std::vector<Solver::Stage>& stages) {
    for (const Solver::Stage& stage : stages)
        for (const Solver::Stage& drawn : Generator::StageCheck::DrawsToCheck(stage, FIRST_SEED).draws)
            switch (LossSearch::Search(drawn)) {
            case LossVerdict::Losable:
                return true;
            case LossVerdict::Undecided:
                throw std::runtime_error("the search for a losing order ran out of budget");
            case LossVerdict::Safe:
                break;
            }
    return false;
}

} // namespace Difficulty
