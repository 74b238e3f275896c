#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    int frames = 600;
    std::optional<std::string> dataDir;
    std::optional<uint64_t> seed;
    bool help = false;
};

// Throws std::invalid_argument with a message for the user on a bad command line.
Options ParseCommandLine(const std::vector<std::string>& arguments);
const char* Usage();

} // namespace App
