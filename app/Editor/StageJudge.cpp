/*
 * Solves a stage under one colour draw after another and folds the verdicts into a single report.
 * Judge hands ColourDraw::ForEach a callback that returns false to stop; for each draw, JudgeDraw
 * runs the solver and IsHarder decides whether the result replaces the hardest one so far.
 */
#include "app/Editor/StageJudge.h"

#include "tools/solver/ColourDraw.h"

#include <exception>

namespace App::Editor {
namespace {

// The draw's colours for the entries that were open in stage, in the game's draw order.
std::vector<DrawnColour> DrawnColours(const Solver::Stage& stage, const Solver::Stage& drawn) {
    // Open entries are found in stage and their colours read from drawn at the same indices, so
    // both must hold the same nodes and queues in the same order.
    std::vector<DrawnColour> colours;
    for (const Solver::NodeKind kind : {Solver::NodeKind::Tunnel, Solver::NodeKind::Flower})
        for (size_t node = 0; node < stage.nodes.size(); ++node) {
            const Solver::StageNode& open = stage.nodes[node];
            if (open.kind != kind)
                continue;
            if (kind == Solver::NodeKind::Flower && open.colour == Solver::Stage::OPEN_COLOUR)
                colours.push_back({open.id, drawn.nodes[node].colour});
            for (size_t entry = 0; kind == Solver::NodeKind::Tunnel && entry < open.queue.size(); ++entry)
                if (open.queue[entry] == Solver::Stage::OPEN_COLOUR)
                    colours.push_back({open.id, drawn.nodes[node].queue[entry]});
        }
    return colours;
}

} // namespace

SolverReport StageJudge::Judge(const Solver::Stage& stage, const ShouldStop& shouldStop, int maxDraws) {
    SolverReport report;
    try {
        bool stopped = false;
        uint64_t explored = 0;
        Solver::ColourDraw::ForEach(stage, [&](const Solver::Stage& drawn) {
            // Tested before a draw is solved, so the last search may carry explored past
            // TOTAL_BUDGET. With maxDraws 3, a fourth draw sets stopped; if there are just three,
            // it stays false and the report counts as complete.
            if (report.drawsTried == maxDraws || explored >= TOTAL_BUDGET || (shouldStop && shouldStop())) {
                stopped = true;
                return false;
            }
            ++report.drawsTried;
            DrawVerdict verdict = JudgeDraw(stage, drawn);
            explored += verdict.explored;
            if (verdict.verdict == Solver::Verdict::Solved) {
                ++report.drawsWon;
                if (!report.shortestWinTaps || verdict.taps < *report.shortestWinTaps)
                    report.shortestWinTaps = verdict.taps;
            }
            // This comes last because the move empties verdict, which the lines above still read.
            if (!report.hardestDraw || IsHarder(verdict, *report.hardestDraw))
                report.hardestDraw = std::move(verdict);
            return true;
        });
        report.everyDrawTried = !stopped;
    } catch (const std::exception& error) {
        // A stage the solver cannot take (a draw with no colour left, a channel to no node) is judged no
        // further; the problem list says why in the designer's words.
        report.error = error.what();
        report.everyDrawTried = false;
    }
    // Any verdict but Solved counts against the stage, including a search that ended without an
    // answer.
    report.winnableForEveryDraw = report.everyDrawTried && report.drawsWon == report.drawsTried;
    return report;
}

DrawVerdict StageJudge::JudgeDraw(const Solver::Stage& stage, const Solver::Stage& drawn) {
    const Solver::Solution solution = Solver::PuzzleSolver::Solve(drawn, DRAW_BUDGET);
    return {DrawnColours(stage, drawn), solution.verdict, solution.taps.size(), solution.explored};
}

bool StageJudge::IsHarder(const DrawVerdict& candidate, const DrawVerdict& current) {
    // If a won draw explored 500 and a lost one 10, the lost one is harder. A later lost draw with
    // 900 does not replace it, nor does any won draw.
    const bool candidateLost = candidate.verdict != Solver::Verdict::Solved;
    const bool currentLost = current.verdict != Solver::Verdict::Solved;
    if (candidateLost != currentLost)
        return candidateLost;
    // The first lost draw stays the one shown.
    return !currentLost && candidate.explored > current.explored;
}

} // namespace App::Editor
