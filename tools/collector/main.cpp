/*
 * Runs the collector server as a command-line program. The flags are parsed first, then the server
 * is built with keys from the environment and given its scripted answers before it starts, so that
 * the very first request already meets them. The main thread then sleeps until SIGINT or SIGTERM
 * arrives and stops the server. The exit code is 2 for a bad command line, 1 when the port can't
 * be opened and 0 after a signal.
 */
#include "tools/collector/CollectorServer.h"

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>

namespace {

constexpr const char* USAGE =
    "usage: collector [--port P] [--disabled] [--fail-ga N] [--fail-mp N] [--fail-status S] [--refuse "
    "CATEGORY]\n"
    "  A loopback stand-in for both analytics services; prints every request that arrives.\n"
    "  The keys it takes come from the environment the game reads them from: WATERBLOOM_GA_GAME_KEY,\n"
    "  WATERBLOOM_GA_SECRET_KEY, WATERBLOOM_MP_APP_ID, WATERBLOOM_MP_API_SECRET (never from the command "
    "line,\n"
    "  where other users of the machine could read them).\n"
    "  --disabled      init answers enabled: false\n"
    "  --fail-ga N     the first N category service requests are answered --fail-status (503)\n"
    "  --fail-mp N     the same for the queued service\n"
    "  --refuse CAT    category service events of category CAT are refused in a 400's per-event errors\n";

// Takes the whole text or nothing: "12x" leaves a rest, "" and "+5" don't parse, a value too large
// for int reports an error, and "-5" parses but is refused as negative.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// An unset variable becomes an empty string, since building a std::string from a null pointer is
// undefined.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

struct Options {
    int port = 0;
    bool disabled = false;
    int failCategory = 0;
    int failMeasurement = 0;
    int failStatus = 503;
    std::string refusedCategory;
};

// Empty on any fault, so main has a single case to handle. A repeated flag overwrites the earlier
// value.
std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Handled before a value is looked for, because this is the one flag that takes none and
        // may stand last.
        if (flag == "--disabled") {
            options.disabled = true;
            continue;
        }
        if (i + 1 == argc)
            return std::nullopt;
        // Stepping i here makes the loop continue at the next flag. With "--fail-ga 3
        // --fail-status 500" the two rounds read 3 and 500.
        const std::string_view value = argv[++i];
        // Handled before Number, which would refuse a category's text.
        if (flag == "--refuse") {
            options.refusedCategory = value;
            continue;
        }
        const std::optional<int> number = Number(value);
        if (!number)
            return std::nullopt;
        if (flag == "--port")
            options.port = *number;
        else if (flag == "--fail-ga")
            options.failCategory = *number;
        else if (flag == "--fail-mp")
            options.failMeasurement = *number;
        else if (flag == "--fail-status")
            options.failStatus = *number;
        else
            return std::nullopt;
    }
    return options;
}

} // namespace

// collector [options]: serves both services' APIs on 127.0.0.1 until interrupted.
int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        std::cerr << USAGE;
        return 2;
    }
    Collector::CollectorServer server(
        {Environment("WATERBLOOM_GA_GAME_KEY"), Environment("WATERBLOOM_GA_SECRET_KEY"),
         Environment("WATERBLOOM_MP_APP_ID"), Environment("WATERBLOOM_MP_API_SECRET")},
        &std::cout);
    server.SetEnabled(!options->disabled);
    server.FailNext(Collector::Service::GameAnalytics, options->failCategory, options->failStatus);
    server.FailNext(Collector::Service::Measurement, options->failMeasurement, options->failStatus);
    // Installed only for a non-empty category: an event without one reads as "" below and would
    // equal an empty setting.
    if (!options->refusedCategory.empty())
        server.RefuseEventsWhere([category = options->refusedCategory](const nlohmann::json& event) {
            return event.value("category", "") == category;
        });

    // Blocked before the server's threads start, so that they inherit the mask and only sigwait takes them.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    // Unblocked, either signal would by default end the process before Stop could run.
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    if (!server.Start(options->port)) {
        std::cerr << "collector: cannot listen on 127.0.0.1:" << options->port << "\n";
        return 1;
    }
    // BaseUrl is printed because port 0 lets the server pick one. std::endl flushes, so a reader
    // on a pipe sees the address before the wait begins.
    std::cout << "collector: listening on " << server.BaseUrl()
              << " (WATERBLOOM_GA_URL and WATERBLOOM_MP_URL)" << std::endl;
    int stop = 0;
    // A signal that came in during Start is still pending and ends this wait at once.
    sigwait(&stops, &stop);
    server.Stop();
    return 0;
}
