#include "engine/Input/Input.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct Event {
    int type;
    glm::vec2 position;
    int touchCount;
    uint64_t frame; // the BeginFrame that applies it
};

struct PointerState {
    bool down = false;
    bool held = false;
    bool up = false;
    glm::vec2 position{0.0f};
    int touchCount = 0;
    // Not the pointer's own, but it begins and ends with the frame as the pointer's down and up do.
    bool back = false;
};

struct InputState {
    PointerState pointer;
    // Backends may queue from their own thread; everything else is main-thread only.
    std::mutex queueMutex;
    std::vector<Event> queue; // arrival order
    uint64_t frame = 0;       // BeginFrames so far
};

InputState& CurrentInput() {
    static InputState state;
    return state;
}

} // namespace

bool Input::GetPointerDown() {
    return CurrentInput().pointer.down;
}
bool Input::GetPointer() {
    return CurrentInput().pointer.held;
}
bool Input::GetPointerUp() {
    return CurrentInput().pointer.up;
}
glm::vec3 Input::PointerPosition() {
    return {CurrentInput().pointer.position, 0.0f};
}
int Input::TouchCount() {
    return CurrentInput().pointer.touchCount;
}
bool Input::GetBackDown() {
    return CurrentInput().pointer.back;
}

void Input::QueuePointerDown(glm::vec2 position) {
    Queue(EventType::Down, position, 0, 0);
}
void Input::QueuePointerMove(glm::vec2 position) {
    Queue(EventType::Move, position, 0, 0);
}
void Input::QueuePointerUp(glm::vec2 position) {
    Queue(EventType::Up, position, 0, 0);
}
void Input::QueueTouchCount(int count) {
    Queue(EventType::TouchCount, {}, std::max(count, 0), 0);
}
void Input::QueueBack() {
    Queue(EventType::Back, {}, 0, 0);
}

void Input::Queue(EventType type, glm::vec2 position, int touchCount, uint64_t framesAhead) {
    InputState& s = CurrentInput();
    std::lock_guard lock(s.queueMutex);
    s.queue.push_back({static_cast<int>(type), position, touchCount, s.frame + 1 + framesAhead});
}

uint64_t Input::QueuedFramesAhead() {
    InputState& s = CurrentInput();
    std::lock_guard lock(s.queueMutex);
    uint64_t latest = s.frame + 1;
    for (const Event& event : s.queue)
        latest = std::max(latest, event.frame);
    return latest - (s.frame + 1);
}

glm::vec2 Input::QueuedPosition() {
    InputState& s = CurrentInput();
    std::lock_guard lock(s.queueMutex);
    glm::vec2 position = s.pointer.position;
    uint64_t latest = 0;
    // Applied in frame order, then arrival order, so the last event of the latest frame wins.
    for (const Event& event : s.queue) {
        const auto type = static_cast<EventType>(event.type);
        const bool carriesPosition =
            type == EventType::Down || type == EventType::Move || type == EventType::Up;
        if (carriesPosition && event.frame >= latest) {
            latest = event.frame;
            position = event.position;
        }
    }
    return position;
}

void Input::BeginFrame() {
    InputState& s = CurrentInput();
    std::vector<Event> due;
    {
        std::lock_guard lock(s.queueMutex);
        const uint64_t frame = ++s.frame;
        // Stable, so the events of one frame keep their arrival order.
        auto later = std::stable_partition(s.queue.begin(), s.queue.end(),
                                           [frame](const Event& event) { return event.frame <= frame; });
        due.assign(s.queue.begin(), later);
        s.queue.erase(s.queue.begin(), later);
    }
    PointerState& p = s.pointer;
    p.down = false;
    p.up = false;
    p.back = false;
    for (const Event& event : due) {
        switch (static_cast<EventType>(event.type)) {
        case EventType::Down:
            // A second down while held (a backend that lost an up) is not a new press.
            p.down = p.down || !p.held;
            p.held = true;
            p.position = event.position;
            break;
        case EventType::Move:
            p.position = event.position;
            break;
        case EventType::Up:
            // An up without a press (the window got focus mid-click) is not a release.
            p.up = p.up || p.held;
            p.held = false;
            p.position = event.position;
            break;
        case EventType::TouchCount:
            p.touchCount = event.touchCount;
            break;
        case EventType::Back:
            p.back = true;
            break;
        }
    }
}

void Input::Reset() {
    InputState& s = CurrentInput();
    {
        std::lock_guard lock(s.queueMutex);
        s.queue.clear();
        s.frame = 0;
    }
    s.pointer = {};
}

} // namespace Engine
