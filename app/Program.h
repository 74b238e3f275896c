#pragma once

namespace App {

struct Options;

// The waterbloom command's runs: the windowed game (or, without a display, the bot headless), the headless
// frames or autoplay, and the screenshot. Prints its progress and outcome to stdout.
class Program {
public:
    // The run's exit code. Throws std::exception subclasses with a message for the user on failure;
    // the sound device is closed on every way out.
    static int Run(Options options);
};

} // namespace App
