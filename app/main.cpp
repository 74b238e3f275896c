#include "AutoplayRun.h"
#include "CommandLine.h"

#include "Scenes/GameContent.h"
#include "StartupHooks.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Boot.h"
#include "engine/Core/Frame.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Storage/Application.h"
#include "sdk/Haptics/HapticsSdk.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>

namespace {

constexpr float HEADLESS_FRAME_SECONDS = 1.0f / 60.0f;

void Configure(const App::Options& options) {
    if (options.dataDir)
        Engine::Application::SetPersistentDataPath(*options.dataDir);
    const auto clockSeed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Engine::Random::Seed(options.seed.value_or(clockSeed));
    // Headless runs stay silent and keep sound in step with the simulated clock.
    Engine::AudioSystem::Init(!options.headless);
    // Headless runs have no player to feel anything.
    if (!options.headless)
        Sdk::Haptics::HapticsSdk::UseSdlDevice();
}

int RunHeadless(const App::Options& options) {
    for (int frame = 0; frame < options.frames; ++frame)
        Engine::Step(HEADLESS_FRAME_SECONDS);
    std::printf("waterbloom: ran %d frames (%.2f s of game time) in scene %s\n", options.frames,
                Engine::Time::GameTime(), Engine::SceneManager::GetActiveScene().GetName().c_str());
    return 0;
}

int RunAutoplay(const App::Options& options) {
    const int32_t levels = *options.autoplayLevels;
    return App::AutoplayRun::Play(levels, std::cout).WonEverything(levels) ? 0 : 1;
}

} // namespace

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
        Configure(options);
        Game::RegisterGameContent();
        Engine::Boot(Game::GetStartupHooks(), Game::PLAY_SCENE);
        // The window arrives with the renderer; until then every run is the headless loop.
        return options.autoplayLevels ? RunAutoplay(options) : RunHeadless(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "waterbloom: %s\n", error.what());
        return 1;
    }
}
