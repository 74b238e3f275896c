// What the page's tests and budget measurements read from the running game through the module's exports.

#include "BrowserLoop.h"

#include "app/ScreenReport.h"

#include <emscripten.h>

#include <string>

// JSON of what the play scene shows (see ScreenReport); valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* waterbloom_describe_screen() {
    static std::string report;
    report = App::ScreenReport::Describe();
    return report.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int waterbloom_frames_run() {
    return App::BrowserLoop::FramesRun();
}

extern "C" EMSCRIPTEN_KEEPALIVE double waterbloom_first_frame_milliseconds() {
    return App::BrowserLoop::FirstFrameMilliseconds();
}

extern "C" EMSCRIPTEN_KEEPALIVE int waterbloom_smooths_edges() {
    return App::BrowserLoop::SmoothsEdges() ? 1 : 0;
}
