#include "CommandLine.h"

#include <charconv>
#include <stdexcept>

namespace App {
namespace {

template <typename T>
T ParseNumber(const std::string& option, const std::string& text, T minimum) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < minimum)
        throw std::invalid_argument(option + " expects a whole number of at least " +
                                    std::to_string(minimum) + ", got \"" + text + "\"");
    return value;
}

} // namespace

const char* Usage() {
    return "usage: waterbloom [--headless] [--frames N | --autoplay N] [--data-dir DIR] [--seed S]\n"
           "  --headless      no window and no sound device; runs N frames in simulated time\n"
           "  --frames N      frames to run headless (default 600)\n"
           "  --autoplay N    a bot plays N levels from the stored one on; exit code 0 if it wins all\n"
           "  --data-dir DIR  folder for stored progress and analytics logs\n"
           "  --seed S        seed for every random draw, for reproducible runs\n";
}

Options ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    bool framesGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(argument + " needs a value");
            return arguments[++i];
        };
        if (argument == "--headless")
            options.headless = true;
        else if (argument == "--frames") {
            options.frames = ParseNumber<int>(argument, value(), 0);
            framesGiven = true;
        } else if (argument == "--autoplay")
            options.autoplayLevels = ParseNumber<int>(argument, value(), 1);
        else if (argument == "--data-dir")
            options.dataDir = value();
        else if (argument == "--seed")
            options.seed = ParseNumber<uint64_t>(argument, value(), 0);
        else if (argument == "--help" || argument == "-h")
            options.help = true;
        else
            throw std::invalid_argument("unknown option \"" + argument + "\"");
    }
    if (framesGiven && options.autoplayLevels)
        throw std::invalid_argument(
            "--frames and --autoplay exclude each other: the bot plays until its levels are done");
    return options;
}

} // namespace App
