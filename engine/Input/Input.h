#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace Engine {

// The primary pointer (mouse button 0 or the first touch) and the platform's back action, as this frame
// sees them. Backends queue events whenever they arrive; BeginFrame applies them in order, so every
// component of a frame reads the same state.
class Input {
public:
    // The pointer went down this frame.
    static bool GetPointerDown();
    // The pointer is held once this frame's events applied.
    static bool GetPointer();
    // The pointer went up this frame.
    static bool GetPointerUp();
    // Pixels, origin bottom-left, y up, z = 0: the last position any event reported.
    static glm::vec3 PointerPosition();
    // Fingers on the screen; a mouse counts as none.
    static int TouchCount();
    // The back action (a desktop's Escape, a phone's back key) came this frame; several in one frame
    // count once.
    static bool GetBackDown();

    // Backend side: any thread, any time; the next BeginFrame applies them. Positions in pixels, y up.
    static void QueuePointerDown(glm::vec2 position);
    static void QueuePointerMove(glm::vec2 position);
    static void QueuePointerUp(glm::vec2 position);
    static void QueueTouchCount(int count);
    static void QueueBack();

    // Frame step 1: last frame's down and up end, then the queued events apply.
    static void BeginFrame();
    static void Reset();

private:
    friend class ScriptedInput;

    enum class EventType { Down, Move, Up, TouchCount, Back };

    // Applied by the BeginFrame that comes framesAhead after the next one.
    static void Queue(EventType type, glm::vec2 position, int touchCount, uint64_t framesAhead);
    // How many BeginFrames after the next one the latest queued event waits for.
    static uint64_t QueuedFramesAhead();
    // Where the pointer will be once every queued event has applied.
    static glm::vec2 QueuedPosition();
};

} // namespace Engine
