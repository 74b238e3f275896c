// Plays every sound of the game once through the output device, so a sound designer can hear the set
// as the game plays it (item volumes included). Stored switches are ignored: it runs on a scratch data
// folder.
#include "Modules/Audio/AudioManager/AudioManager.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Frame.h"
#include "engine/Core/SceneManager.h"
#include "engine/Storage/Application.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using Modules::Audio::AudioManager::AudioManager;
using Modules::Audio::AudioManager::AudioType;

constexpr float FRAME_SECONDS = 1.0f / 60.0f;
constexpr float SECONDS_PER_SOUND = 1.8f;

void RunRealTime(float seconds) {
    for (float elapsed = 0.0f; elapsed < seconds; elapsed += FRAME_SECONDS) {
        Engine::Step(FRAME_SECONDS);
        std::this_thread::sleep_for(std::chrono::duration<float>(FRAME_SECONDS));
    }
}

} // namespace

int main() {
    std::string scratch = (std::filesystem::temp_directory_path() / "waterbloom-soundcheck-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        std::fputs("soundcheck: cannot create a scratch data folder\n", stderr);
        return 1;
    }
    Engine::Application::SetPersistentDataPath(scratch);
    Engine::AudioSystem::Init(true);
    if (!Engine::AudioSystem::HasDevice()) {
        std::fputs("soundcheck: no output device opened; there is nothing to hear\n", stderr);
        std::filesystem::remove_all(scratch);
        return 1;
    }
    Engine::SceneManager::RegisterScene("SoundCheck", [] {});
    Engine::SceneManager::LoadSceneNow("SoundCheck");
    AudioManager::Init();
    for (const auto& [name, type] : Engine::EnumNames<AudioType>::names) {
        if (type == AudioType::None)
            continue;
        std::printf("playing %.*s\n", static_cast<int>(name.size()), name.data());
        std::fflush(stdout);
        AudioManager::PlayAudio(type);
        RunRealTime(SECONDS_PER_SOUND);
    }
    Engine::ResetAll(); // releases every source, so the device closes cleanly
    std::filesystem::remove_all(scratch);
    return 0;
}
