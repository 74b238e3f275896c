/*
 * Judges measured levels against the ramp's bounds and returns a sentence for each breach. Broken
 * first makes sure that the entry at index i is level i + 1, because later checks turn level
 * numbers straight into indexes. The checks then append to one shared list in a fixed order, so a
 * level can appear under several rules. Win rates stay fractions throughout and become percentages
 * only in the messages.
 */
#include "RampRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace Difficulty {
namespace {

using GamePlay::Tutorial::Mechanic;

// Sums of rates lose a little on the way; a rule's bound is not moved by that.
constexpr double ROUNDING = 1e-9;

double RateOf(const LevelDifficulty& level) {
    return level.measure.WinRate();
}

std::string Percent(double rate) {
    return fmt::format("{:.1f} %", 100.0 * rate);
}

// The mean over the half-open range [begin, end), with the same weight for each level. The range
// must not be empty, as the sum is divided by its length.
double MeanRate(const std::vector<LevelDifficulty>& levels, size_t begin, size_t end) {
    double sum = 0.0;
    for (size_t index = begin; index < end; ++index)
        sum += RateOf(levels[index]);
    return sum / static_cast<double>(end - begin);
}

} // namespace

std::vector<std::string> RampRules::Broken(const std::vector<LevelDifficulty>& levels) {
    std::vector<std::string> broken;
    if (levels.empty())
        return {"no levels measured"};
    // Levels 1, 2, 4 fail at index 2 with the single message that row 3 is level 4. The rules are
    // then not run, since their indexes would point at the wrong levels.
    for (size_t index = 0; index < levels.size(); ++index)
        if (levels[index].level != static_cast<int>(index) + 1)
            return {fmt::format("row {} is level {}: the levels must run from 1 with none missing", index + 1,
                                levels[index].level)};
    CheckFirstLevels(levels, broken);
    CheckMechanics(levels, broken);
    CheckHarderLevels(levels, broken);
    CheckBlocks(levels, broken);
    return broken;
}

// The result keeps the order of the level's own list. For index 0 nothing is earlier, so all its
// mechanics are new; index must be below levels.size().
std::vector<Mechanic> RampRules::FirstSeen(const std::vector<LevelDifficulty>& levels, size_t index) {
    std::set<Mechanic> earlier;
    for (size_t before = 0; before < index; ++before)
        earlier.insert(levels[before].mechanics.begin(), levels[before].mechanics.end());
    std::vector<Mechanic> first;
    for (const Mechanic mechanic : levels[index].mechanics)
        if (!earlier.contains(mechanic))
            first.push_back(mechanic);
    return first;
}

void RampRules::CheckFirstLevels(const std::vector<LevelDifficulty>& levels,
                                 std::vector<std::string>& broken) {
    // The bounds are tested independently: level 2 won 10 % of the time breaks both ALWAYS_WON and
    // HARDEST. A rate equal to a bound passes.
    for (const LevelDifficulty& level : levels) {
        if (level.level <= ALWAYS_WON_UNTIL && RateOf(level) < ALWAYS_WON)
            broken.push_back(fmt::format("level {} is won {}, below {} for the first {} levels", level.level,
                                         Percent(RateOf(level)), Percent(ALWAYS_WON), ALWAYS_WON_UNTIL));
        if (level.level >= LOSABLE_FROM && !level.losable)
            broken.push_back(fmt::format("level {} cannot be lost", level.level));
        if (RateOf(level) < HARDEST)
            broken.push_back(fmt::format("level {} is won {}, below {}", level.level, Percent(RateOf(level)),
                                         Percent(HARDEST)));
    }
}

void RampRules::CheckMechanics(const std::vector<LevelDifficulty>& levels, std::vector<std::string>& broken) {
    // The cast needs Mechanic's values to run from 0 without gaps, as many as MECHANICS has
    // entries.
    for (size_t kind = 0; kind < GamePlay::Tutorial::MECHANICS.size(); ++kind) {
        const auto mechanic = static_cast<Mechanic>(kind);
        const auto first =
            std::find_if(levels.begin(), levels.end(), [mechanic](const LevelDifficulty& level) {
                return std::find(level.mechanics.begin(), level.mechanics.end(), mechanic) !=
                       level.mechanics.end();
            });
        const char* name = GamePlay::Tutorial::InfoOf(mechanic).name;
        // The end iterator must not be read, so a mechanic found nowhere gets this one line and
        // skips the checks below.
        if (first == levels.end()) {
            broken.push_back(fmt::format("no level holds {}", name));
            continue;
        }
        // The list includes the mechanic itself, so a size of 1 means that it came alone. Two that
        // arrive together are reported once each.
        const std::vector<Mechanic> alsoNew = FirstSeen(levels, static_cast<size_t>(first - levels.begin()));
        if (alsoNew.size() > 1)
            broken.push_back(fmt::format("{} first appears in level {} with other new mechanics ({})", name,
                                         first->level, MechanicNames(alsoNew, ", ")));
        if (RateOf(*first) < EASY)
            broken.push_back(fmt::format("{} first appears in level {}, won {}: below {} for an easy level",
                                         name, first->level, Percent(RateOf(*first)), Percent(EASY)));
    }
}

void RampRules::CheckHarderLevels(const std::vector<LevelDifficulty>& levels,
                                  std::vector<std::string>& broken) {
    // HARDER_FROM is a level number, hence the 1 taken off: indexes 9, 14, 19 are levels 10, 15,
    // 20.
    for (size_t harder = HARDER_FROM - 1; harder < levels.size(); harder += HARDER_EVERY) {
        const LevelDifficulty& level = levels[harder];
        if (RateOf(level) > HARDER)
            broken.push_back(fmt::format("level {} is won {}, above {} for a harder level", level.level,
                                         Percent(RateOf(level)), Percent(HARDER)));
        // A tie counts as not easier. The last measured level has none after it to compare with.
        if (harder + 1 < levels.size() && RateOf(levels[harder + 1]) <= RateOf(level))
            broken.push_back(fmt::format("level {} ({}) is not easier than level {} ({}) before it",
                                         levels[harder + 1].level, Percent(RateOf(levels[harder + 1])),
                                         level.level, Percent(RateOf(level))));
    }
}

void RampRules::CheckBlocks(const std::vector<LevelDifficulty>& levels, std::vector<std::string>& broken) {
    // The first index is 20, so the ten levels before a block are there to compare with. Fewer
    // than 21 levels leave no block to judge.
    for (size_t begin = BLOCKS_FROM - 1; begin < levels.size(); begin += BLOCK) {
        // The last block may be short: with 34 levels, it holds levels 31 to 34, averaged over 4
        // and set against the full ten from 21 to 30.
        const size_t end = std::min(begin + BLOCK, levels.size());
        const double rate = MeanRate(levels, begin, end);
        const double before = MeanRate(levels, begin - BLOCK, begin);
        // Only a rise counts; a block harder than the one before passes. From 50 % to 60 % is
        // allowed, from 50 % to 62 % is reported as 12.0 points.
        if (rate - before > BLOCK_RISE + ROUNDING)
            broken.push_back(fmt::format(
                "levels {} to {} are won {} on average, {:.1f} points over the {} of the "
                "ten before (at most {:.0f})",
                begin + 1, end, Percent(rate), 100.0 * (rate - before), Percent(before), 100.0 * BLOCK_RISE));
    }
}

} // namespace Difficulty
