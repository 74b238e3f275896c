/*
 * Keeps components sorted by sequence and calls Update on those that still qualify. Refresh puts a
 * newcomer in a waiting list or, mid-step, may insert it straight into the sorted one; RunUpdates
 * merges the waiting ones, walks the list by index and then drops the leavers. The component's own
 * _listedForUpdate flag ties these together: it stays true while an entry in either list points at
 * the component, so none is listed twice.
 */
#include "engine/Core/UpdateList.h"

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Guard.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr auto BY_SEQUENCE = [](const auto& a, const auto& b) { return a.sequence < b.sequence; };

} // namespace

bool UpdateList::Qualifies(const Component& component) {
    return component._started && component._enabled && !component._destroying && !component._idle &&
           !component._emptyUpdate && component._gameObject->IsActiveInHierarchy();
}

void UpdateList::Refresh(Component& component) {
    if (component._listedForUpdate || !Qualifies(component))
        return;
    component._listedForUpdate = true;
    const Entry entry{component._sequence, &component};
    // With sequence 5 being updated, 8 is inserted further on and gets its turn in this step,
    // while 3 waits in _joining for the next RunUpdates.
    if (!_running || entry.sequence < _visiting) {
        _joining.push_back(entry);
        return;
    }
    // Past the one being updated, so the step's index stays where it is.
    _entries.insert(std::upper_bound(_entries.begin(), _entries.end(), entry, BY_SEQUENCE), entry);
}

void UpdateList::Forget(Component& component) {
    if (!component._listedForUpdate)
        return;
    component._listedForUpdate = false;
    const Entry key{component._sequence, &component};
    const auto found = std::lower_bound(_entries.begin(), _entries.end(), key, BY_SEQUENCE);
    if (found != _entries.end() && found->component == &component) {
        // Emptied rather than erased, since erasing would shift the entries under a running step;
        // the sequence stays, so binary searches still work.
        found->component = nullptr;
        return;
    }
    std::erase_if(_joining, [&](const Entry& entry) { return entry.component == &component; });
}

void UpdateList::RunUpdates() {
    MergeJoining();
    _running = true;
    // By index and by value: an Update may make another component join, which can move the entries.
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry entry = _entries[i];
        if (!entry.component || !Qualifies(*entry.component))
            continue;
        _visiting = entry.sequence;
        Guarded([&] { entry.component->Update(); });
    }
    _running = false;
    DropLeavers();
}

void UpdateList::MergeJoining() {
    if (_joining.empty())
        return;
    std::sort(_joining.begin(), _joining.end(), BY_SEQUENCE);
    // An index rather than an iterator, because the insert below may reallocate.
    const auto middle = static_cast<std::ptrdiff_t>(_entries.size());
    _entries.insert(_entries.end(), _joining.begin(), _joining.end());
    _joining.clear();
    std::inplace_merge(_entries.begin(), _entries.begin() + middle, _entries.end(), BY_SEQUENCE);
}

void UpdateList::DropLeavers() {
    std::erase_if(_entries, [](const Entry& entry) {
        if (!entry.component)
            return true;
        if (Qualifies(*entry.component))
            return false;
        // Cleared so that a later Refresh can list the component again.
        entry.component->_listedForUpdate = false;
        return true;
    });
}

void UpdateList::Clear() {
    for (const Entry& entry : _entries)
        if (entry.component)
            entry.component->_listedForUpdate = false;
    for (const Entry& entry : _joining)
        entry.component->_listedForUpdate = false;
    _entries.clear();
    _joining.clear();
}

} // namespace Engine
