/*
 * Runs the solver from the command line: the arguments are checked first, then the stage is
 * loaded, its open colours are drawn with the seeded picker, and the search runs on the drawn
 * stage with the default budget. The exit code is 0 for a win, 1 for no solution, an undecided
 * search or an exception, and 2 for wrong arguments.
 */
#include "ColourDraw.h"
#include "PuzzleSolver.h"
#include "SeededPicker.h"
#include "StageLoader.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <functional>
#include <iostream>
#include <optional>
#include <string_view>

namespace {

std::optional<uint64_t> ParseSeed(std::string_view text) {
    uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // The whole text must be consumed, so "12x" is refused, as are an empty text, a minus sign and
    // a number beyond 64 bits.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return seed;
}

int Usage() {
    std::cerr << "usage: solver <stage file> [--seed S]\n";
    return 2;
}

} // namespace

// solver <stage file> [--seed S]: draws the stage's open colours with the seed (1 if none is given), then
// prints a winning tap order as node ids, or "no solution".
int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string_view(argv[2]) == "--seed"))
        return Usage();
    const std::optional<uint64_t> seed = argc == 4 ? ParseSeed(argv[3]) : 1;
    if (!seed)
        return Usage();
    try {
        Solver::SeededPicker pick(*seed);
        // std::ref passes the picker by reference, so its large engine state is not copied.
        const Solver::Stage stage =
            Solver::ColourDraw::Apply(Solver::StageLoader::FromFile(argv[1]), std::ref(pick));
        const Solver::Solution solution = Solver::PuzzleSolver::Solve(stage);
        switch (solution.verdict) {
        case Solver::Verdict::Solved: {
            // Empty before the first id, so the line has no leading space.
            std::string_view separator;
            for (const int id : solution.taps) {
                std::cout << separator << id;
                separator = " ";
            }
            std::cout << '\n';
            return 0;
        }
        case Solver::Verdict::Unsolvable:
            std::cout << "no solution\n";
            return 1;
        case Solver::Verdict::Undecided:
            std::cout << "undecided after " << solution.explored << " taps\n";
            return 1;
        }
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "solver: " << error.what() << '\n';
        return 1;
    }
}
