#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class Component;

// The components the frame's update step calls, in creation order: started, active and enabled, with an
// Update of their own, and not idle. A frame costs what has work, not what exists. Whatever changes one of
// those conditions refreshes the component here; leaving is lazy (a component that stops qualifying is
// skipped, then dropped after the step), so only joining and freeing cost anything.
class UpdateList {
public:
    // Joins the component when it qualifies and is not listed. During the step, one that qualifies later in
    // creation order than the component being updated still updates in this step, as it would have had the
    // step looked at every component; one earlier waits for the next step.
    void Refresh(Component& component);
    // Before the component is freed.
    void Forget(Component& component);
    // Calls Update of every listed component that still qualifies when its turn comes.
    void RunUpdates();
    void Clear();

private:
    struct Entry {
        uint64_t sequence = 0;
        Component* component = nullptr; // null once forgotten
    };

    static bool Qualifies(const Component& component);
    void MergeJoining();
    void DropLeavers();

    std::vector<Entry> _entries;
    // Joined since the last step, in no order.
    std::vector<Entry> _joining;
    bool _running = false;
    uint64_t _visiting = 0;
};

} // namespace Engine
