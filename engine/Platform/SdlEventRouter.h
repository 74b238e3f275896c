#pragma once

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include <vector>

namespace Engine {

// Turns SDL's events into the engine's: the mouse's left button or the first finger down becomes the
// primary pointer in Input (pixels, y up), Escape and a phone's back key become Input's back action, a
// resize sets the Screen, and quit and background changes reach AppEvents.
class SdlEventRouter {
public:
    // windowSize in SDL's window units, drawableSize in pixels; they differ on high-density screens.
    void Route(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);

private:
    void RouteMouseButton(const SDL_MouseButtonEvent& button, glm::vec2 position);
    void RouteFinger(const SDL_TouchFingerEvent& finger, glm::ivec2 drawableSize);
    static void RouteKey(const SDL_KeyboardEvent& key);
    static void RouteWindow(const SDL_WindowEvent& window, glm::ivec2 drawableSize);

    // Fingers down, in the order they touched.
    std::vector<SDL_FingerID> _fingers;
    // The finger that drives the pointer until it lifts; a later finger never takes over mid-gesture.
    SDL_FingerID _primaryFinger = 0;
    bool _hasPrimaryFinger = false;
};

} // namespace Engine
