#pragma once

#include "LevelEditor/GameController.h"
#include "app/Editor/CheckReport.h"
#include "app/Editor/StageJudge.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace App::Editor {

// Judges the stage after every edit without holding up the frame: the cheap problems are found at once on
// the caller's thread, the solver runs on one worker thread of its own. A newer request makes the worker
// drop the older one (between two draws), and a finished report of an older generation is never shown.
class LiveCheck {
public:
    using LevelRecord = LevelEditor::GameController::LevelRecord;

    // The solver's part of a report; it throws nothing, and should return soon once isStale answers true.
    using Judge =
        std::function<SolverReport(const LevelRecord& record, const StageJudge::ShouldStop& isStale)>;

    // The puzzle solver over every draw, unless a test gives a judge of its own.
    explicit LiveCheck(Judge judge = &JudgeWithSolver);
    // Asks the worker to stop and waits for it (at most one draw's search).
    ~LiveCheck();
    LiveCheck(const LiveCheck&) = delete;
    LiveCheck& operator=(const LiveCheck&) = delete;

    // The stage as it stands now; returns its generation.
    uint64_t Request(const LevelRecord& record);
    // The latest generation's report; its solver part is none until the worker is done with it.
    CheckReport Latest() const;
    // Blocks until the latest generation's solver part is in (for tests and tools; the editor never waits).
    CheckReport WaitForLatest() const;

    static SolverReport JudgeWithSolver(const LevelRecord& record, const StageJudge::ShouldStop& isStale);

private:
    void Work();

    const Judge _judge;

    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    CheckReport _latest;
    // The record the worker has yet to take, with its generation.
    std::optional<LevelRecord> _pending;
    uint64_t _pendingGeneration = 0;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace App::Editor
