#pragma once

namespace Engine {

// The size of the surface the game draws on and reads the pointer from.
class Screen {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

    // Pixels; a headless run keeps the portrait default.
    static int Width() { return _width; }
    static int Height() { return _height; }
    // Called by the window on resize. A zero or negative side (a minimised window) keeps the last size,
    // so an aspect ratio never divides by zero.
    static void SetSize(int width, int height);
    static void Reset();

private:
    static inline int _width = DefaultWidth;
    static inline int _height = DefaultHeight;
};

} // namespace Engine
