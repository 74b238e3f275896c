/*
 * Prints a difficulty table for a span of levels: each level's stages are loaded, measured by
 * StagePlay and shown as one row. The exit code is 2 for arguments it cannot use, 1 for an
 * exception while measuring and 0 otherwise.
 */
#include "StagePlay.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>

namespace {

template <typename T>
std::optional<T> ParseNumber(std::string_view text, T minimum) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached as well: "12x" parses as 12 but stops at the x and is refused.
    // Numbers too large for T come back as an error.
    if (error != std::errc() || end != text.data() + text.size() || value < minimum)
        return std::nullopt;
    return value;
}

int Usage() {
    fmt::print(stderr, "usage: fairplay <first level> [last level] [--plays N] [--seed S]\n");
    return 2;
}

} // namespace

// fairplay <first level> [last level] [--plays N] [--seed S]: the player-like bot plays each level N times
// (default 200) with the seeds S, S + 1, ... (default 1) and prints a line per level.
int main(int argc, char** argv) {
    std::optional<int> first;
    std::optional<int> last;
    std::optional<int> plays = 200;
    std::optional<uint64_t> seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // An option given last, without its value, falls through to the level branches, fails to
        // parse as a number and ends in the usage text.
        if ((argument == "--plays" || argument == "--seed") && i + 1 < argc) {
            if (argument == "--plays")
                plays = ParseNumber<int>(argv[++i], 1);
            else
                seed = ParseNumber<uint64_t>(argv[++i], 0);
        } else if (!first) {
            first = ParseNumber<int>(argument, 1);
            if (!first)
                return Usage();
        } else if (!last) {
            last = ParseNumber<int>(argument, *first);
            if (!last)
                return Usage();
        } else {
            return Usage();
        }
    }
    // A bad value for an option has emptied its default by now, so it is caught here and not in
    // the loop.
    if (!first || !plays || !seed)
        return Usage();
    try {
        fmt::print("level  stages  win rate  taps  wrong moves  highest fill\n");
        // Without a last level this runs once. Rows are printed as they are measured, so an
        // exception leaves the earlier ones standing.
        for (int level = *first; level <= last.value_or(*first); ++level) {
            const auto stages = FairPlay::StagePlay::LoadLevel(level);
            const FairPlay::LevelMeasure measure = FairPlay::StagePlay::Measure(stages, *plays, *seed);
            fmt::print("{:>5}  {:>6}  {:>7.1f}%  {:>4.1f}  {:>11.2f}  {:>12.2f}\n", level, stages.size(),
                       100.0 * measure.WinRate(), measure.meanTaps, measure.meanWrongMoves,
                       measure.meanHighestFill);
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "fairplay: {}\n", error.what());
        return 1;
    }
}
