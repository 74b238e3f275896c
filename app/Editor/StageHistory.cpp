/*
 * Keeps two stacks of whole records, newest at the back, and moves snapshots between them and the
 * caller's current record.
 */
#include "app/Editor/StageHistory.h"

#include <utility>

namespace App::Editor {

void StageHistory::Record(const LevelRecord& current) {
    if (_inGesture && _gestureRecorded)
        return;
    _gestureRecorded = _inGesture;
    _redo.clear();
    _undo.push_back(current);
    if (_undo.size() > _limit)
        _undo.pop_front();
}

void StageHistory::BeginGesture() {
    _inGesture = true;
    _gestureRecorded = false;
}

void StageHistory::EndGesture() {
    _inGesture = false;
    _gestureRecorded = false;
}

void StageHistory::Undo(LevelRecord& current) {
    if (_undo.empty())
        return;
    // With undo steps A, B and current C, this leaves current B and redo C; the pop then leaves
    // only A to undo.
    _redo.push_back(std::exchange(current, std::move(_undo.back())));
    _undo.pop_back();
}

void StageHistory::Redo(LevelRecord& current) {
    if (_redo.empty())
        return;
    _undo.push_back(std::exchange(current, std::move(_redo.back())));
    _redo.pop_back();
}

void StageHistory::Clear() {
    _undo.clear();
    _redo.clear();
    _gestureRecorded = false;
}

} // namespace App::Editor
