/*
 * Parses the command line, runs the program with the result, and turns a standard exception from
 * either step into a message on stderr and an exit code.
 */
#include "CommandLine.h"
#include "Program.h"

#include "engine/Audio/AudioSystem.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

int ExitCodeFor(const std::exception& error) {
    // Casting the pointer yields null on a mismatch, where casting a reference would throw.
    if (dynamic_cast<const App::AlreadyRunning*>(&error))
        return App::EXIT_ALREADY_RUNNING;
    if (dynamic_cast<const App::BadCommandLine*>(&error))
        return App::EXIT_BAD_COMMAND_LINE;
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
    // First, while this is the only thread.
    Engine::AudioSystem::QuietenLibraryLogs();
    App::Options options;
    try {
        options = App::ParseCommandLine({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "waterbloom: %s\n%s", error.what(), App::Usage());
        return App::EXIT_BAD_COMMAND_LINE;
    }
    if (options.help) {
        std::fputs(App::Usage(), stdout);
        return 0;
    }
    // Errors from the run itself print no usage text, and their type picks the exit code.
    try {
        return App::Program::Run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "waterbloom: %s\n", error.what());
        return ExitCodeFor(error);
    }
}
