#pragma once

#include "app/AutoplayRun.h"

#include <cstdint>

namespace App {

// The bot's run in a page, as --autoplay runs it: in each of the browser's frames as many of its fixed
// frames as fit in the time of a display frame, only the last one drawn, its lines written to the console.
// Once the run is over the page plays on as the game does.
class PageAutoplay {
public:
    // Time for the bot's frames in one of the browser's frames; the drawing comes on top.
    static constexpr double FRAME_BUDGET_MILLISECONDS = 10.0;

    explicit PageAutoplay(int32_t levels);

    void RunFrame(float seconds);

private:
    AutoplayRun _run;
};

} // namespace App
