#include "engine/Platform/AppEvents.h"

namespace Engine {
namespace {

struct Events {
    Event<> quitRequested;
    Event<> enteredBackground;
    Event<> enteredForeground;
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

void AppEvents::Reset() {
    State() = {};
}

} // namespace Engine
