#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// Start-up work of the game's modules, in two explicit lists (no static initialisers: a static
// library may drop them). The engine promises no order within a list.
struct StartupHooks {
    std::vector<std::function<void()>> beforeFirstScene;
    std::vector<std::function<void()>> afterFirstScene;
};

// Runs the before-hooks, loads the first scene (its loaded notification included), then the after-hooks.
// A failing hook is logged and the others still run.
void Boot(const StartupHooks& hooks, const std::string& firstScene);

} // namespace Engine
