/*
 * Sorts one SDL event at a time into queued input, a new screen size or an app event, and ignores
 * the types it has no case for. Mouse and touch feed the same pointer, so the mouse events SDL
 * makes up from touches are dropped in both mouse paths, or one tap would count twice. Finger
 * events depend on earlier ones: the list of fingers down and the primary finger are kept from
 * call to call.
 */
#include "engine/Platform/SdlEventRouter.h"

#include "engine/Input/Input.h"
#include "engine/Input/Screen.h"
#include "engine/Platform/AppEvents.h"

#include <algorithm>

namespace Engine {
namespace {

// The centre of the window point (x, y down) in drawable pixels with y up.
glm::vec2 PixelFromWindowPoint(int x, int y, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    // The lower bound of 1 keeps a window of zero size from dividing by zero. In a 540x960 window
    // with 1080x1920 pixels the scale is 2, so point (10, 20) becomes (21, 41) and, with y turned
    // up, (21, 1879).
    const glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
    const glm::vec2 pixel = (glm::vec2(x, y) + 0.5f) * scale;
    return {pixel.x, static_cast<float>(drawableSize.y) - pixel.y};
}

// Touch positions are fractions of the window; SDL may report a finger slightly outside it.
glm::vec2 PixelFromFinger(const SDL_TouchFingerEvent& finger, glm::ivec2 drawableSize) {
    // On 1080x1920 pixels a finger at (0.25, 1.02) is clamped to (0.25, 1) and lands on (270, 0),
    // the bottom edge.
    const glm::vec2 fraction = glm::clamp(glm::vec2(finger.x, finger.y), glm::vec2(0.0f), glm::vec2(1.0f));
    const glm::vec2 size(drawableSize);
    return {fraction.x * size.x, (1.0f - fraction.y) * size.y};
}

} // namespace

void SdlEventRouter::Route(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    switch (event.type) {
    case SDL_QUIT:
        AppEvents::QuitRequested().Invoke();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        AppEvents::EnteredBackground().Invoke();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        AppEvents::EnteredForeground().Invoke();
        break;
    case SDL_WINDOWEVENT:
        RouteWindow(event.window, drawableSize);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        RouteMouseButton(event.button,
                         PixelFromWindowPoint(event.button.x, event.button.y, windowSize, drawableSize));
        break;
    case SDL_MOUSEMOTION:
        // SDL also reports touches as a mouse; the finger events carry them already.
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            Input::QueuePointerMove(
                PixelFromWindowPoint(event.motion.x, event.motion.y, windowSize, drawableSize));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        RouteFinger(event.tfinger, drawableSize);
        break;
    case SDL_KEYDOWN:
        RouteKey(event.key);
        break;
    default:
        break;
    }
}

void SdlEventRouter::RouteMouseButton(const SDL_MouseButtonEvent& button, glm::vec2 position) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
        return;
    if (button.type == SDL_MOUSEBUTTONDOWN)
        Input::QueuePointerDown(position);
    else
        Input::QueuePointerUp(position);
}

void SdlEventRouter::RouteFinger(const SDL_TouchFingerEvent& finger, glm::ivec2 drawableSize) {
    const glm::vec2 position = PixelFromFinger(finger, drawableSize);
    const auto known = std::find(_fingers.begin(), _fingers.end(), finger.fingerId);
    // _primaryFinger keeps its old id after the finger lifts, so the flag is what tells whether a
    // finger holds the pointer now.
    const bool isPrimary = _hasPrimaryFinger && finger.fingerId == _primaryFinger;
    if (finger.type == SDL_FINGERDOWN) {
        // A repeated down for a finger already on the screen changes nothing.
        if (known != _fingers.end())
            return;
        _fingers.push_back(finger.fingerId);
        Input::QueueTouchCount(static_cast<int>(_fingers.size()));
        // Only a finger that lands on an empty screen takes the pointer. If A and B are down and A
        // lifts, the pointer goes up and B does not inherit it; a finger C landing beside B only
        // raises the touch count to 2.
        if (_fingers.size() == 1) {
            _primaryFinger = finger.fingerId;
            _hasPrimaryFinger = true;
            Input::QueuePointerDown(position);
        }
    } else if (finger.type == SDL_FINGERMOTION) {
        if (isPrimary)
            Input::QueuePointerMove(position);
    } else if (known != _fingers.end()) {
        // An up for a finger that is not in the list never gets here, so it changes neither the
        // touch count nor the pointer.
        _fingers.erase(known);
        Input::QueueTouchCount(static_cast<int>(_fingers.size()));
        if (isPrimary) {
            _hasPrimaryFinger = false;
            Input::QueuePointerUp(position);
        }
    }
}

void SdlEventRouter::RouteKey(const SDL_KeyboardEvent& key) {
    // A held key repeats; one press is one back.
    if (key.repeat != 0)
        return;
    if (key.keysym.sym == SDLK_ESCAPE || key.keysym.sym == SDLK_AC_BACK)
        Input::QueueBack();
}

void SdlEventRouter::RouteWindow(const SDL_WindowEvent& window, glm::ivec2 drawableSize) {
    // SDL sends this event for resizes by the user and by the program alike. Its own data is in
    // window units, so the size in pixels is used instead.
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Screen::SetSize(drawableSize.x, drawableSize.y);
}

} // namespace Engine
