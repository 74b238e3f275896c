/*
 * Keeps the app's lifecycle events in one static object, built on first use, and hands out
 * references to them.
 */
#include "engine/Platform/AppEvents.h"

namespace Engine {
namespace {

struct Events {
    Event<> quitRequested;
    Event<> enteredBackground;
    Event<> enteredForeground;
    Event<> quitting;
};

Events& State() {
    static Events events;
    return events;
}

} // namespace

Event<>& AppEvents::QuitRequested() {
    return State().quitRequested;
}

Event<>& AppEvents::EnteredBackground() {
    return State().enteredBackground;
}

Event<>& AppEvents::EnteredForeground() {
    return State().enteredForeground;
}

Event<>& AppEvents::Quitting() {
    return State().quitting;
}

void AppEvents::Reset() {
    // Assigns over the same object, so references handed out earlier still refer to the current
    // events.
    State() = {};
}

} // namespace Engine
