#include "engine/Storage/Resources.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The runs' folders, removed when the benchmarks end.
struct BenchFolder {
    fs::path path = fs::temp_directory_path() / ("waterbloom-bench-" + std::to_string(::getpid()));
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// A folder of its own for the runs' data, left in place between runs as a returning player's is.
fs::path DataFolder(const char* name) {
    static const BenchFolder root;
    fs::path folder = root.path / name;
    fs::create_directories(folder);
    return folder;
}

int Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error("cannot start " + arguments.front());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RunToExit(const std::vector<std::string>& arguments) {
    if (Spawn(arguments) != 0)
        throw std::runtime_error(arguments.front() + " failed");
}

// The kernel counts the memory of the process a program replaced in its peak, which for a child of this
// one would be the benchmarks' own: time(1) starts it from a small process of its own instead.
double PeakBytes(const std::vector<std::string>& arguments, const fs::path& report) {
    std::vector<std::string> timed = {"/usr/bin/time", "--format=%M", "--output=" + report.string()};
    timed.insert(timed.end(), arguments.begin(), arguments.end());
    RunToExit(timed);
    std::ifstream file(report);
    double kilobytes = 0;
    file >> kilobytes;
    return kilobytes * 1024;
}

// Start to exit of the whole process, the loader's work included; peak_bytes is its peak resident memory.
// prepare runs before every start, untimed.
void TimeProcess(benchmark::State& state, const std::vector<std::string>& arguments,
                 const std::function<void()>& prepare = {}) {
    for (auto _ : state) {
        if (prepare) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        RunToExit(arguments);
    }
    if (prepare)
        prepare();
    state.counters["peak_bytes"] = PeakBytes(arguments, DataFolder("time") / "peak");
}

// Makes folder what one earlier start left for a returning player, written through to the disk so a timed
// start's flushes carry none of the copy's writes. A folder kept from start to start would not do: a start
// of one frame never sends its analytics events, so each would find a longer queue than the one before, and
// the figure would grow with the number of iterations.
void ReturningPlayerFolder(const fs::path& folder, const fs::path& leftByFirstStart) {
    fs::remove_all(folder);
    fs::copy(leftByFirstStart, folder, fs::copy_options::recursive);
    std::vector<fs::path> written = {folder, folder.parent_path()};
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        written.push_back(entry.path());
    for (const fs::path& path : written) {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const bool synced = descriptor >= 0 && ::fsync(descriptor) == 0;
        if (descriptor >= 0)
            ::close(descriptor);
        if (!synced)
            throw std::runtime_error("cannot write " + path.string() + " through to the disk");
    }
}

void BM_EmptyProgramStart(benchmark::State& state) {
    TimeProcess(state, {WATERBLOOM_EMPTY_PROGRAM});
}
BENCHMARK(BM_EmptyProgramStart)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<std::string> HeadlessStart(const fs::path& dataFolder) {
    return {WATERBLOOM_EXECUTABLE, "--headless",       "--frames", "1", "--seed", "1",
            "--data-dir",          dataFolder.string()};
}

void BM_HeadlessStart(benchmark::State& state) {
    // Once, so every repetition starts from the same folder.
    static const fs::path firstStart = [] {
        fs::path folder = DataFolder("first-start");
        RunToExit(HeadlessStart(folder));
        return folder;
    }();
    const fs::path folder = DataFolder("headless");
    TimeProcess(state, HeadlessStart(folder), [&] { ReturningPlayerFolder(folder, firstStart); });
}
BENCHMARK(BM_HeadlessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// Offscreen, as scripts/bench runs it, unless a driver is chosen.
void BM_ScreenshotStart(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const fs::path folder = DataFolder("screenshot");
    TimeProcess(state, {WATERBLOOM_EXECUTABLE, "--screenshot", (folder / "frame.png").string(), "--frames",
                        "1", "--seed", "1", "--data-dir", (folder / "data").string()});
}
BENCHMARK(BM_ScreenshotStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// The resource folders indexed as at a start, and one lookup through them: walked (0), or read from the
// index the walk saved (1).
void BM_IndexTheResourceFolders(benchmark::State& state) {
    const fs::path saved = DataFolder("index") / "resources.index";
    const auto start = [&] {
        Engine::Resources::Reset();
        if (state.range(0) == 1)
            Engine::Resources::KeepIndexIn(saved);
        benchmark::DoNotOptimize(Engine::Resources::FindFile("version"));
    };
    start();
    for (auto _ : state)
        start();
    Engine::Resources::Reset();
}
BENCHMARK(BM_IndexTheResourceFolders)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
