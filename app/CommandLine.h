#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    // No window, no renderer and no sound device.
    bool headless = false;
    bool fullscreen = false;
    // Frames to run; none leaves it to the mode (the windowed game runs until it is closed).
    std::optional<int> frames;
    // Levels for the bot to play, in place of a fixed number of frames.
    std::optional<int> autoplayLevels;
    // PNG to write the last of the frames into, rendered offscreen.
    std::optional<std::string> screenshot;
    // The level to play, stored before the play scene loads.
    std::optional<int> level;
    std::optional<std::string> dataDir;
    std::optional<uint64_t> seed;
    bool help = false;
};

// Throws std::invalid_argument with a message for the user on a bad command line.
Options ParseCommandLine(const std::vector<std::string>& arguments);
const char* Usage();

} // namespace App
