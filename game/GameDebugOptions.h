#pragma once

#include "engine/Debug/DebugView.h"

#include <string>

namespace Game {

// The game's entries on the debug options panel: the level to play and its reload, the swipe threshold
// factor, the analytics event inspector and service clients, and the stage being played as the panel's
// status line.
class GameDebugOptions {
public:
    static constexpr const char* LEVEL_SYSTEM = "Level System";
    static constexpr const char* INPUT = "Input";
    static constexpr const char* ANALYTICS = "Analytics";
    static constexpr const char* LEVEL_INDEX = "Level Index";
    static constexpr const char* LOAD_LEVEL = "Load Level";
    static constexpr const char* MOVE_THRESHOLD_FACTOR = "Move Threshold Factor";
    static constexpr const char* EVENTS = "Events";
    static constexpr const char* CLIENTS = "Clients";

    // Start-up hook.
    static void Register();
    // "Level L · Stage S" of the live game controller; "No stage" without one.
    static std::string CurrentStage();
    // A section per journal platform: its queue length and refusals as the summary, its events newest first.
    static Engine::DebugView AnalyticsEvents();
    // Each service client's state (off, idle, sending, waiting to retry until when), outbox length and
    // last error. Shows no key.
    static Engine::DebugView AnalyticsClients();
};

} // namespace Game
