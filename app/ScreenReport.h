#pragma once

#include <string>

namespace App {

// What the play scene shows, as JSON, for a driver outside the program (a browser test reading the page):
// the level and stage played, the screen's size, every live flower (id, colour, open, in the tray, where its
// middle and the patch of petal above its mark show, and where a press would reach it) and the tray's slots
// (where each shows and whether it holds a flower). Screen points are pixels from the top left; a point the
// camera does not show is null. Without a play scene there are no flowers or slots.
class ScreenReport {
public:
    static std::string Describe();
};

} // namespace App
