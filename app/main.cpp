#include "CommandLine.h"
#include "Program.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    App::Options options;
    try {
        options = App::ParseCommandLine({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "waterbloom: %s\n%s", error.what(), App::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(App::Usage(), stdout);
        return 0;
    }
    try {
        return App::Program::Run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "waterbloom: %s\n", error.what());
        return 1;
    }
}
