#include "BootedGame.h"

#include "tools/solver/ColourDraw.h"
#include "tools/solver/PuzzleSolver.h"
#include "tools/solver/SeededPicker.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

// The expert bot's and the generator's question on the largest authored stage: a winning order of taps for
// one draw of its colours, from the stage's start.
void BM_SolverOnTheLargestAuthoredStage(benchmark::State& state) {
    const BootedGame game;
    const StageRef largest = LargestAuthoredStage();
    Solver::SeededPicker pick(1);
    const Solver::Stage drawn = Solver::ColourDraw::Apply(
        Solver::StageLoader::FromLevel(largest.level, largest.stage), std::ref(pick));
    Solver::Solution solution;
    for (auto _ : state) {
        solution = Solver::PuzzleSolver::Solve(drawn);
        benchmark::DoNotOptimize(solution);
    }
    state.counters["level"] = largest.level;
    state.counters["stage"] = largest.stage;
    state.counters["solved"] = solution.verdict == Solver::Verdict::Solved ? 1 : 0;
    state.counters["taps_tried"] = static_cast<double>(solution.explored);
}
BENCHMARK(BM_SolverOnTheLargestAuthoredStage)->Unit(benchmark::kMicrosecond);

} // namespace
