/*
 * Checks a stage in two parts: Request finds the cheap problems itself and leaves the record for
 * the worker thread, which adds the solver's report later. The mutex guards all they share, and a
 * generation number ties each report to its request.
 */
#include "app/Editor/LiveCheck.h"

#include "app/Editor/StageProblems.h"
#include "tools/solver/StageLoader.h"

#include <exception>
#include <utility>

namespace App::Editor {

// The worker is the last member declared, so it starts only once the mutex, the condition and the
// flags it uses exist.
LiveCheck::LiveCheck(Judge judge) : _judge(std::move(judge)), _worker([this] { Work(); }) {}

LiveCheck::~LiveCheck() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _worker.join();
}

uint64_t LiveCheck::Request(const LevelRecord& record) {
    std::vector<StageProblem> problems = StageProblems::Find(record);
    uint64_t generation = 0;
    {
        const std::lock_guard lock(_mutex);
        generation = _latest.generation + 1;
        // The empty solver part marks the report as unfinished, which WaitForLatest waits on. A
        // record not yet taken is overwritten below, so the worker skips it.
        _latest = {generation, std::move(problems), std::nullopt};
        _pending = record;
        _pendingGeneration = generation;
    }
    _changed.notify_all();
    return generation;
}

CheckReport LiveCheck::Latest() const {
    const std::lock_guard lock(_mutex);
    return _latest;
}

CheckReport LiveCheck::WaitForLatest() const {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _latest.solver.has_value() || _stopping; });
    return _latest;
}

SolverReport LiveCheck::JudgeWithSolver(const LevelRecord& record, const StageJudge::ShouldStop& isStale) {
    try {
        return StageJudge::Judge(Solver::StageLoader::FromRecord(record), isStale);
    } catch (const std::exception& error) {
        // A node of no known kind, or one without an id: the solver cannot read the stage.
        SolverReport report;
        report.error = error.what();
        return report;
    }
}

void LiveCheck::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return _pending.has_value() || _stopping; });
        if (_stopping)
            return;
        const LevelRecord record = std::move(*_pending);
        _pending.reset();
        const uint64_t generation = _pendingGeneration;
        // The judge runs unlocked: Request and Latest need not wait for it, and isStale takes this
        // same mutex.
        lock.unlock();
        // Between two draws: a newer stage or the end makes this one's report worthless.
        const auto isStale = [this, generation] {
            const std::lock_guard staleLock(_mutex);
            return _stopping || _pendingGeneration != generation;
        };
        SolverReport report = _judge(record, isStale);
        lock.lock();
        // If request 5 came while 4 was judged, 4's report is dropped here and the next wait
        // returns at once with 5 pending.
        if (_latest.generation == generation) {
            _latest.solver = std::move(report);
            _changed.notify_all();
        }
    }
}

} // namespace App::Editor
