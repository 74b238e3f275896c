#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

// Events put on SDL's own queue, as a real window would receive them.
namespace SdlEvents {

// Fails the test when SDL refuses the event.
inline void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// An event that carries nothing but its type (quit, app background and foreground).
inline void PushType(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    Push(event);
}

inline void PushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.repeat = repeat;
    Push(event);
}

// x, y in window units, y down; `which` SDL_TOUCH_MOUSEID marks a press SDL made up from a touch.
inline void PushMouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    Push(event);
}

// x, y in window units, y down.
inline void PushMouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
}

// x, y as fractions of the window, y down.
inline void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    Push(event);
}

} // namespace SdlEvents
