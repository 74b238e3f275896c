/*
 * Turns the program's arguments into Options, or throws BadCommandLine with a message that can be
 * shown to the user. ParseCommandLine walks the arguments once, has ParseNumber and ParseChoice
 * check the values, and lets RejectConflicts judge the combination at the end. Options that were
 * not given stay empty, so the code that reads them can tell a missing value from a given one.
 */
#include "CommandLine.h"

#include <charconv>
#include <initializer_list>
#include <limits>
#include <utility>

namespace App {
namespace {

// Accepts the text only as a whole number in full. The type sets the upper limit and the caller
// the lower one, and both appear in the message.
template <typename T>
T ParseNumber(const std::string& option, const std::string& text, T minimum) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, so "12x" fails although 12 was read. Empty text,
    // a leading space or a plus sign fail as well, since from_chars skips none of them. A minus
    // sign is read for int and then caught by the minimum, while for an unsigned type it is an
    // error at once.
    if (error == std::errc{} && end == text.data() + text.size() && value >= minimum)
        return value;
    // A value past the type's end reads as out of range: the limit is part of the message.
    std::string message = option;
    message += " expects a whole number from ";
    message += std::to_string(minimum);
    message += " to ";
    message += std::to_string(std::numeric_limits<T>::max());
    message += ", got \"";
    message += text;
    message += '"';
    throw BadCommandLine(message);
}

// One of a few named values, as in "--end-screen expects success or fail".
template <typename T>
T ParseChoice(const std::string& option, const std::string& text,
              std::initializer_list<std::pair<const char*, T>> choices) {
    // Collects the names while searching, so the message lists the choices in the order given:
    // "success or fail". The match is exact, including upper and lower case.
    std::string names;
    for (const auto& [name, value] : choices) {
        if (text == name)
            return value;
        if (!names.empty())
            names += " or ";
        names += name;
    }
    std::string message = option;
    message += " expects ";
    message += names;
    message += ", got \"";
    message += text;
    message += '"';
    throw BadCommandLine(message);
}

// Options that ask for two different runs at once.
void RejectConflicts(const Options& options) {
    // Each row pairs a condition with its message. The optionals are tested for being given and
    // not for their value, so "--frames 0" still clashes with "--autoplay 3".
    const struct {
        bool clash;
        const char* message;
    } conflicts[] = {
        {options.frames && options.autoplayLevels,
         "--frames and --autoplay exclude each other: the bot plays until its levels are done"},
        {options.screenshot && options.autoplayLevels, "--screenshot and --autoplay exclude each other"},
        {options.screenshot && options.headless,
         "--screenshot and --headless exclude each other: a screenshot needs the renderer"},
        {options.fullscreen && (options.headless || options.screenshot),
         "--fullscreen needs the window, which --headless and --screenshot do without"},
        {options.endScreen && !options.screenshot, "--end-screen goes with --screenshot"},
        {options.bot && !options.autoplayLevels, "--bot goes with --autoplay"},
        {options.endScreen && options.frames,
         "--end-screen and --frames exclude each other: the shot is taken once the screen has come in"},
        {options.editor && options.headless, "--editor needs the window, which --headless does without"},
        {options.editor && options.autoplayLevels, "--editor and --autoplay exclude each other"},
        {options.editor && options.endScreen, "--editor and --end-screen exclude each other"},
    };
    // The first row that applies is the one reported, so the order of the table decides which
    // message a line with several clashes gets. For example, "--end-screen fail --frames 10" is
    // told about the absent --screenshot before it is told about --frames.
    for (const auto& conflict : conflicts)
        if (conflict.clash)
            throw BadCommandLine(conflict.message);
}

} // namespace

// One string literal, so the caller has nothing to free. The text is written by hand: a new
// option, choice or exit code has to be added here as well. The frame defaults it names are not
// set by ParseCommandLine, which leaves frames empty when the option is absent.
const char* Usage() {
    return "usage: waterbloom [--headless | --screenshot FILE [--end-screen S] | --fullscreen]\n"
           "                  [--frames N | --autoplay N [--bot B]] [--level L] [--data-dir DIR] [--seed S]\n"
           "       waterbloom --editor [--level L] [--screenshot FILE] [--frames N] [--data-dir DIR]\n"
           "  (no option)        play in a window; without a display, the bot plays headless\n"
           "  --editor           the level editor in a window (with --screenshot: a picture of it);\n"
           "                     F5 plays the edited stage, Escape comes back\n"
           "  --fullscreen       the window fills the screen\n"
           "  --headless         no window and no sound device; runs N frames in simulated time\n"
           "  --screenshot FILE  renders offscreen and writes the last frame as a PNG\n"
           "  --end-screen S     with --screenshot: the bot plays the level until its success screen\n"
           "                     (S = success: it wins) or fail screen (S = fail: it fills the tray) has\n"
           "                     come in, and that frame is written\n"
           "  --frames N         frames to run (headless default 600, screenshot default 90)\n"
           "  --autoplay N       a bot plays N levels from the stored one on; exit code 0 if it wins all\n"
           "  --bot B            who plays them: expert (default; the solver, knowing every colour) or fair\n"
           "                     (sees only what the screen shows and plays like an average player)\n"
           "  --level L          play level L (stored as the level to play); with --editor, edit it\n"
           "  --data-dir DIR     folder for stored progress and analytics logs; one game at a time\n"
           "  --seed S           seed for the game's draws, for reproducible runs\n"
           "                     (ids and A/B tests stay the install's own)\n"
           "exit codes: 0 done (with --autoplay: every level won), 1 failed, 2 bad command line,\n"
           "            3 the game already runs with the data folder\n";
}

// Throws at the first argument it cannot use, so no half-filled Options reaches the caller. It
// expects the arguments without the program's name, since any word it does not know is an error.
Options ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Called only by options that take a value. It moves i on to that value, so the loop's own
        // step then goes past it: in "--level 5 --headless", i goes from 0 to 1 here and to 2 in
        // the loop.
        auto value = [&]() -> const std::string& {
            // An empty argument counts as a missing value, so a file or folder name is never
            // empty.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                throw BadCommandLine(argument + " needs a value");
            return arguments[++i];
        };
        // A later use of an option replaces an earlier one: "--level 2 --level 5" gives 5. Levels
        // and autoplay counts start at 1, while frames and seed may be 0.
        if (argument == "--headless")
            options.headless = true;
        else if (argument == "--editor")
            options.editor = true;
        else if (argument == "--fullscreen")
            options.fullscreen = true;
        else if (argument == "--frames")
            options.frames = ParseNumber<int>(argument, value(), 0);
        else if (argument == "--autoplay")
            options.autoplayLevels = ParseNumber<int>(argument, value(), 1);
        else if (argument == "--bot")
            options.bot = ParseChoice<Bot>(argument, value(), {{"expert", Bot::Expert}, {"fair", Bot::Fair}});
        else if (argument == "--screenshot")
            options.screenshot = value();
        else if (argument == "--end-screen")
            options.endScreen = ParseChoice<EndScreen>(
                argument, value(), {{"success", EndScreen::Success}, {"fail", EndScreen::Fail}});
        else if (argument == "--level")
            options.level = ParseNumber<int>(argument, value(), 1);
        else if (argument == "--data-dir")
            options.dataDir = value();
        else if (argument == "--seed")
            options.seed = ParseNumber<uint64_t>(argument, value(), 0);
        else if (argument == "--help" || argument == "-h")
            options.help = true;
        else
            throw BadCommandLine("unknown option \"" + argument + "\"");
    }
    // Checked after the whole line has been read, so the order in which the options stand makes no
    // difference to whether they clash.
    RejectConflicts(options);
    return options;
}

} // namespace App
