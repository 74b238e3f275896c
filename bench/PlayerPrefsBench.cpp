/*
 * Times writing and reading one integer preference, each against a store in a fresh temp folder
 * that must outlive the timed loop.
 */
#include "engine/Storage/Application.h"
#include "engine/Storage/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// A store of its own in a temp folder, so a run neither reads nor leaves the player's preferences.
class TempStore {
public:
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "waterbloom-bench-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so pattern holds the folder's real name only after
        // this call.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temp folder");
        _dir = pattern;
        Engine::PlayerPrefs::Close();
        Engine::Application::SetPersistentDataPath(_dir);
    }
    ~TempStore() {
        Engine::PlayerPrefs::Close();
        Engine::Application::Reset();
        std::error_code error;
        // The error_code overload reports a file-system failure without throwing; an exception
        // leaving this destructor would end the process.
        fs::remove_all(_dir, error);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

private:
    fs::path _dir;
};

void BM_PlayerPrefsSetInt(benchmark::State& state) {
    TempStore store;
    int32_t value = 0;
    // Counting up gives each write a new value: 1, then 2, and so on.
    for (auto _ : state)
        Engine::PlayerPrefs::SetInt("bench.level", ++value);
}
BENCHMARK(BM_PlayerPrefsSetInt);

void BM_PlayerPrefsGetInt(benchmark::State& state) {
    TempStore store;
    Engine::PlayerPrefs::SetInt("bench.level", 42);
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::PlayerPrefs::GetInt("bench.level", 0));
}
BENCHMARK(BM_PlayerPrefsGetInt);

} // namespace
