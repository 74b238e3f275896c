#pragma once

#include <filesystem>
#include <stdexcept>

namespace App {

struct Options;

// Another process of the game holds the data folder; this one has touched nothing in it.
class AlreadyRunning : public std::runtime_error {
public:
    explicit AlreadyRunning(const std::filesystem::path& dataFolder);
};

// The waterbloom command's runs: the windowed game (or, without a display, the bot headless), the headless
// frames or autoplay, and the screenshot. Prints its progress and outcome to stdout.
class Program {
public:
    // The run's exit code. Throws std::exception subclasses with a message for the user on failure:
    // BadCommandLine for a place named on the command line that cannot be written, AlreadyRunning when
    // another game has the data folder; the sound device is closed on every way out. The data folder stays
    // locked against other processes until this process ends.
    static int Run(Options options);
};

} // namespace App
