#pragma once

#include "engine/Core/Event.h"

namespace Engine {

// What the operating system tells the app about its own life, raised from the frame's platform step.
class AppEvents {
public:
    // The user closed the window or the system asks the app to end.
    static Event<>& QuitRequested();
    // The app is leaving the screen (a phone's home button): the last moment to save safely.
    static Event<>& EnteredBackground();
    static Event<>& EnteredForeground();
    // The app is ending, however the run ends: the last moment to persist. Raised once by the program.
    static Event<>& Quitting();
    static void Reset();
};

} // namespace Engine
