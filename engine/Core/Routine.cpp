/*
 * Runs coroutines frame by frame from one process-wide list of entries. Start runs a routine's
 * first part at once; after that, ResumeAll tests the wait stored in the promise of the innermost
 * awaited routine and resumes that one. A child that ends passes control straight to its parent,
 * while a finished root stays suspended until the scheduler destroys it. Stopping only marks an
 * entry; DestroyStopped frees the frames once no routine code is on the stack.
 */
#include "engine/Core/Routine.h"

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Guard.h"
#include "engine/Core/Time.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

// Float time sums drift; a deadline this close counts as reached.
constexpr double DEADLINE_SLACK = 1e-6;

// Owns root, the outermost frame. Destroying it also frees the awaited children, since each
// promise destroys its child.
struct Entry {
    RoutineId id;
    ObjectId owner;
    Routine::Handle root;
    bool stopped = false;
};

struct Scheduler {
    std::vector<Entry> entries;
    uint64_t nextId = 0;
    int running = 0; // > 0 while some routine's code is on the stack; frames are then only marked
};

Scheduler& GetScheduler() {
    // Never destroyed, like the object registry: component destructors reach it.
    static Scheduler& scheduler = *new Scheduler;
    return scheduler;
}

// Only the innermost routine can be resumed: each one above it is suspended until its child ends.
Routine::Handle Leaf(Routine::Handle root) {
    Routine::Handle leaf = root;
    while (leaf.promise().child)
        leaf = leaf.promise().child;
    return leaf;
}

// Waits that were not set are zero or empty and pass. After WaitForSeconds{1} at game time 2.0 the
// deadline is 3.0, and a clock at 2.9999995 already passes. The predicate comes last, so it isn't
// called before the frame and both deadlines are reached.
bool IsReady(Routine::promise_type& p) {
    if (Time::FrameCount() < p.notBeforeFrame)
        return false;
    if (Time::GameTimeExact() + DEADLINE_SLACK < p.scaledDeadline)
        return false;
    if (Time::UnscaledTimeExact() + DEADLINE_SLACK < p.unscaledDeadline)
        return false;
    return !p.until || p.until();
}

// Each awaiter sets only its own fields, so a wait left over here would also hold back the next
// one.
void ClearWait(Routine::promise_type& p) {
    p.notBeforeFrame = 0;
    p.scaledDeadline = 0.0;
    p.unscaledDeadline = 0.0;
    p.until = nullptr;
}

// Logs how a finished routine ended, if it threw.
void ReportEnd(Routine::Handle root) {
    if (auto exception = root.promise().exception)
        Guarded([&] { std::rethrow_exception(exception); });
}

// Does nothing while routine code runs, as that code's own frame may be among the stopped ones;
// the entries then stay marked until a later call.
void DestroyStopped() {
    Scheduler& s = GetScheduler();
    if (s.running > 0)
        return;
    std::vector<Routine::Handle> finished;
    std::erase_if(s.entries, [&](const Entry& e) {
        if (e.stopped)
            finished.push_back(e.root);
        return e.stopped;
    });
    // Destroyed after the list is settled: a frame's locals may stop other routines as they go.
    for (auto handle : finished)
        handle.destroy();
}

// The cast relies on owner ids coming from Start, which takes a Component. An owner that is no
// longer found counts as inactive.
bool OwnerIsActive(ObjectId owner) {
    auto* component = static_cast<Component*>(Object::Find(owner));
    return component && component->GetGameObject().IsActiveInHierarchy();
}

} // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle)
            _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle)
        _handle.destroy();
}

// The returned handle is resumed in place of the finished one, without nesting a resume call. For
// a root, the no-op coroutine returns control to the resume() in Start or ResumeAll.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    if (Handle parent = finished.promise().parent)
        return parent;
    return std::noop_coroutine();
}

// Ownership of the child moves from this object to the parent's promise, so destroying the parent
// frees it too. Returning the child starts its body at once.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    _awaitingParent = parent;
    Handle child = std::exchange(_handle, {});
    child.promise().parent = parent;
    parent.promise().child = child;
    return child;
}

// After a suspension the child hangs on the parent's promise; it is unlinked before it is
// destroyed, so Leaf and the promise's destructor no longer meet it. A routine that was already
// done when awaited stays in _handle for the destructor. An empty one has nothing to report.
void Routine::await_resume() {
    std::exception_ptr exception;
    if (_awaitingParent) {
        Handle child = std::exchange(_awaitingParent.promise().child, {});
        exception = child.promise().exception;
        child.destroy();
    } else if (_handle) {
        exception = _handle.promise().exception;
    }
    if (exception)
        std::rethrow_exception(exception);
}

// A routine that waits in frame 10 before that frame's routine step is not resumed by it, but in
// frame 11 at the earliest.
void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().notBeforeFrame = Time::FrameCount() + 1;
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().notBeforeFrame = Time::FrameCount() + 1;
    handle.promise().scaledDeadline = Time::GameTimeExact() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().notBeforeFrame = Time::FrameCount() + 1;
    handle.promise().unscaledDeadline = Time::UnscaledTimeExact() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle handle) noexcept {
    handle.promise().notBeforeFrame = Time::FrameCount() + 1;
    handle.promise().until = std::move(predicate);
}

// The entry is listed before the first resume, so a StopAllOwnedBy made by the routine itself
// finds it. Ids count from 1, which leaves 0 for an empty routine.
RoutineId Routines::Start(Component& owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root)
        return {};
    Scheduler& s = GetScheduler();
    const RoutineId id{++s.nextId};
    s.entries.push_back({id, owner.GetId(), root});
    ++s.running;
    root.resume();
    --s.running;
    if (root.done()) {
        ReportEnd(root);
        Stop(id);
    }
    return id;
}

void Routines::Stop(RoutineId id) {
    for (auto& entry : GetScheduler().entries)
        if (entry.id == id)
            entry.stopped = true;
    DestroyStopped();
}

void Routines::StopAllOwnedBy(ObjectId owner) {
    for (auto& entry : GetScheduler().entries)
        if (entry.owner == owner)
            entry.stopped = true;
    DestroyStopped();
}

bool Routines::IsRunning(RoutineId id) {
    const auto& entries = GetScheduler().entries;
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.id == id && !e.stopped; });
}

size_t Routines::Count() {
    const auto& entries = GetScheduler().entries;
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void Routines::ResumeAll() {
    Scheduler& s = GetScheduler();
    ++s.running;
    // Routines started during this step ran their first part already and wait for a later frame.
    const size_t count = s.entries.size();
    // Goes by index and looks the entry up again after running foreign code: a routine may start
    // others, and the growing vector would invalidate references. Nothing is erased meanwhile
    // because running is above 0.
    for (size_t i = 0; i < count; ++i) {
        if (s.entries[i].stopped)
            continue;
        // An inactive owner ends the routine for good; it does not pause it.
        if (!OwnerIsActive(s.entries[i].owner)) {
            s.entries[i].stopped = true;
            continue;
        }
        const Routine::Handle root = s.entries[i].root;
        Routine::Handle leaf = Leaf(root);
        bool ready = false;
        bool checked = false;
        Guarded([&] {
            ready = IsReady(leaf.promise());
            checked = true;
        });
        if (!checked) // a WaitUntil predicate threw: that ends the routine like any other error
            s.entries[i].stopped = true;
        if (!ready)
            continue;
        ClearWait(leaf.promise());
        leaf.resume();
        if (root.done()) {
            ReportEnd(root);
            s.entries[i].stopped = true;
        }
    }
    --s.running;
    DestroyStopped();
}

void Routines::Reset() {
    Scheduler& s = GetScheduler();
    for (auto& entry : s.entries)
        entry.stopped = true;
    s.running = 0;
    DestroyStopped();
    s.nextId = 0;
}

} // namespace Engine
