/*
 * Runs the tool from its arguments to its exit code. Parse yields Options or nothing, LevelsOf
 * picks the levels, and the measured list then feeds the printed table, the optional CSV and the
 * ramp rules, in that order. Arguments that do not parse give exit code 2, and an exception while
 * measuring or writing gives 1. Broken ramp rules are printed as findings and still give 0.
 */
#include "DifficultyCsv.h"
#include "DifficultyReport.h"
#include "RampRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

struct Options {
    int plays = Difficulty::DifficultyReport::PLAYS;
    uint64_t seed = Difficulty::DifficultyReport::FIRST_SEED;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::optional<std::filesystem::path> out;
    std::optional<int> first;
    std::optional<int> last;
};

// from_chars stops at the first character it cannot use, so the end is compared too: "12x" fails,
// as does an empty text. A number below the minimum has already been written to value when false
// comes back, so callers must drop it.
template <typename T>
bool ParseNumber(std::string_view text, T& value, T minimum) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= minimum;
}

bool ParseOption(std::string_view option, std::string_view value, Options& options) {
    if (option == "--plays")
        return ParseNumber(value, options.plays, 1);
    // The type is spelled out because the literal 0 would deduce int for T, against the uint64_t
    // of the seed.
    if (option == "--seed")
        return ParseNumber<uint64_t>(value, options.seed, 0);
    if (option == "--threads")
        return ParseNumber(value, options.threads, 1u);
    if (option == "--out") {
        options.out = value;
        return !value.empty();
    }
    return false;
}

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--")) {
            // ++i consumes the value with its option, so that the loop does not read it again as a
            // level. An option at the very end has no value and is refused.
            if (i + 1 == argc || !ParseOption(argument, argv[++i], options))
                return std::nullopt;
            continue;
        }
        int level = 0;
        // The first level is the minimum for the second: "12 20" is accepted, "20 12" is refused,
        // and so is a third number. Options may stand before, between or after them.
        if (!ParseNumber(argument, level, options.first.value_or(1)) || options.last)
            return std::nullopt;
        (options.first ? options.last : options.first) = level;
    }
    return options;
}

int Usage() {
    fmt::print(stderr,
               "usage: difficulty [first level [last level]] [--plays N] [--seed S] [--threads T] "
               "[--out FILE]\n"
               "  every level of the levels table unless levels are given; N plays (default 200) with\n"
               "  seeds S, S + 1, ... (default 1) on T threads (default: every core); the CSV to FILE\n");
    return 2;
}

// A single level is a range of one: "7" gives 7 alone, "7 9" gives 7, 8 and 9.
std::vector<int> LevelsOf(const Options& options) {
    if (!options.first)
        return Difficulty::DifficultyReport::TableLevels();
    std::vector<int> levels;
    for (int level = *options.first; level <= options.last.value_or(*options.first); ++level)
        levels.push_back(level);
    return levels;
}

void PrintTable(const std::vector<Difficulty::LevelDifficulty>& levels) {
    fmt::print("level  stages  win rate  taps  wrong moves  highest fill  losable  mechanics\n");
    for (const Difficulty::LevelDifficulty& level : levels) {
        const auto& measure = level.measure;
        fmt::print("{:>5}  {:>6}  {:>7.1f}%  {:>4.1f}  {:>11.2f}  {:>12.2f}  {:>7}  {}\n", level.level,
                   level.stages, 100.0 * measure.WinRate(), measure.meanTaps, measure.meanWrongMoves,
                   measure.meanHighestFill, level.losable ? "yes" : "no",
                   Difficulty::MechanicNames(level.mechanics, " "));
    }
}

void WriteCsv(const std::filesystem::path& path, const std::vector<Difficulty::LevelDifficulty>& levels) {
    // A bare file name has an empty parent path, which names no folder to create.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    Difficulty::DifficultyCsv::Write(out, levels);
    // By default a stream records a failed open or write in its state without throwing. Flushing
    // first brings failures of the last buffered bytes into this test.
    if (!out.flush())
        throw std::runtime_error("Cannot write " + path.string());
    fmt::print("wrote {}\n", path.string());
}

} // namespace

// difficulty: the player-like bot plays every level (or the levels given) as one attempt per seed, each
// level's stages are searched for a losing order of taps and read for their mechanics; prints the table,
// writes it as CSV, and says which ramp rules the levels break.
int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options)
        return Usage();
    try {
        const auto levels = Difficulty::DifficultyReport::MeasureLevels(LevelsOf(*options), options->plays,
                                                                        options->seed, options->threads);
        PrintTable(levels);
        if (options->out)
            WriteCsv(*options->out, levels);
        // The rules need levels from 1 on: a run of levels 7 to 9 gets the one line that row 1 is
        // level 7, not a verdict on the ramp.
        const std::vector<std::string> broken = Difficulty::RampRules::Broken(levels);
        for (const std::string& rule : broken)
            fmt::print("ramp: {}\n", rule);
        fmt::print("ramp: {}\n",
                   broken.empty() ? "every rule holds" : fmt::format("{} broken", broken.size()));
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "difficulty: {}\n", error.what());
        return 1;
    }
}
