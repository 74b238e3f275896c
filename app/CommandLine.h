#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    int frames = 600;
    // Levels for the bot to play, in place of a fixed number of frames.
    std::optional<int> autoplayLevels;
    std::optional<std::string> dataDir;
    std::optional<uint64_t> seed;
    bool help = false;
};

// Throws std::invalid_argument with a message for the user on a bad command line.
Options ParseCommandLine(const std::vector<std::string>& arguments);
const char* Usage();

} // namespace App
