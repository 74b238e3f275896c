#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace App {

// The end screen a screenshot run plays up to.
enum class EndScreen { Success, Fail };

// Who plays an autoplay run: the solver, which knows every colour, or the player-like bot, which sees only
// what the screen shows.
enum class Bot { Expert, Fair };

struct Options {
    // No window, no renderer and no sound device.
    bool headless = false;
    // The level editor in place of the game: with screenshot, a picture of it.
    bool editor = false;
    bool fullscreen = false;
    // Frames to run; none leaves it to the mode (the windowed game runs until it is closed).
    std::optional<int> frames;
    // Levels for the bot to play, in place of a fixed number of frames.
    std::optional<int> autoplayLevels;
    // Who plays them; none leaves it to the expert.
    std::optional<Bot> bot;
    // PNG to write the last of the frames into, rendered offscreen.
    std::optional<std::string> screenshot;
    // With screenshot, in place of a number of frames: the bot plays until this screen has come in.
    std::optional<EndScreen> endScreen;
    // The level to play, stored before the play scene loads; with editor, the level opened for editing.
    std::optional<int> level;
    std::optional<std::string> dataDir;
    std::optional<uint64_t> seed;
    bool help = false;
};

// Exit codes of the waterbloom command besides 0 (done; with --autoplay, every level won) and 1 (failed).
inline constexpr int EXIT_BAD_COMMAND_LINE = 2;
inline constexpr int EXIT_ALREADY_RUNNING = 3;

// A command line the program cannot run with: a bad value, two options that clash, or a place named on it
// that cannot be written.
class BadCommandLine : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Throws BadCommandLine with a message for the user on a bad command line.
Options ParseCommandLine(const std::vector<std::string>& arguments);
const char* Usage();

} // namespace App
