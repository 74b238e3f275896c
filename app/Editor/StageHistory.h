#pragma once

#include "LevelEditor/GameController.h"

#include <cstddef>
#include <deque>

namespace App::Editor {

// Undo and redo over whole stage records: each step keeps the record as it stood before the step. Stages
// are small, so a snapshot is simpler and safer than a command that has to know how to undo itself.
class StageHistory {
public:
    using LevelRecord = LevelEditor::GameController::LevelRecord;

    static constexpr size_t DEFAULT_LIMIT = 200;

    explicit StageHistory(size_t limit = DEFAULT_LIMIT) : _limit(limit) {}

    // Before an edit changes current: a new step (the redo steps are dropped), except inside a gesture that
    // has already made its step. The oldest step goes once the limit is passed.
    void Record(const LevelRecord& current);
    // Edits from here to EndGesture make one step.
    void BeginGesture();
    void EndGesture();
    bool InGesture() const { return _inGesture; }

    bool CanUndo() const { return !_undo.empty(); }
    bool CanRedo() const { return !_redo.empty(); }
    // Swap current with the step before (after) it; nothing happens when there is none.
    void Undo(LevelRecord& current);
    void Redo(LevelRecord& current);
    size_t UndoCount() const { return _undo.size(); }
    // Forgets every step (another stage opened).
    void Clear();

private:
    size_t _limit;
    std::deque<LevelRecord> _undo;
    std::deque<LevelRecord> _redo;
    bool _inGesture = false;
    bool _gestureRecorded = false;
};

} // namespace App::Editor
