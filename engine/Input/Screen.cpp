/*
 * Holds the last surface size with two positive sides, which pointer mapping and the camera's
 * aspect ratio divide by.
 */
#include "engine/Input/Screen.h"

namespace Engine {

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    _width = width;
    _height = height;
}

void Screen::Reset() {
    _width = DefaultWidth;
    _height = DefaultHeight;
}

} // namespace Engine
