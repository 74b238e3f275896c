/*
 * Turns scripted gestures into queued pointer events, reading the queue first where timing or
 * position depends on it.
 */
#include "engine/Input/ScriptedInput.h"

#include "engine/Input/Input.h"

namespace Engine {

void ScriptedInput::Press(glm::vec2 position) {
    Input::QueuePointerDown(position);
}

void ScriptedInput::MoveTo(glm::vec2 position) {
    Input::QueuePointerMove(position);
}

void ScriptedInput::Release() {
    Input::QueuePointerUp(Input::QueuedPosition());
}

void ScriptedInput::Tap(glm::vec2 position) {
    const uint64_t waiting = Input::QueuedFramesAhead();
    // With nothing waiting, press and release land 0 and 1 frames ahead; a second tap then finds 1
    // waiting and takes 2 and 3.
    const uint64_t pressAt = waiting == 0 ? 0 : waiting + 1;
    Input::Queue(Input::EventType::Down, position, 0, pressAt);
    Input::Queue(Input::EventType::Up, position, 0, pressAt + 1);
}

} // namespace Engine
