#pragma once

#include "Modules/Audio/AudioManager/AudioItem.h"
#include "Modules/Audio/AudioManager/AudioType.h"
#include "Modules/Utility/SceneHandler/SceneType.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"

#include <map>
#include <utility>
#include <vector>

namespace Modules::Audio::AudioManager {

// Plays sound effects and music by AudioType from pooled sources, behind the player's two switches.
class AudioManager {
public:
    enum class AudioPlayType : int32_t { Audio = 0, Music = 1 };
    enum class AudioLifetime : int32_t { Scene = 0, Session = 1 };

    // One pool: the object that carries the sources, and the sources in the order they were added.
    struct AudioPlayer {
        Engine::Ref<Engine::GameObject> GO;
        std::vector<Engine::Ref<Engine::AudioSource>> SourceList;
    };

    // Start-up hook before the first scene: loads every audio item and drops scene pools on unload.
    static void Init();

    static bool IsAudioOn();
    // Switching off first stops every effect, whatever its lifetime.
    static void SetIsAudioOn(bool on);
    static bool IsMusicOn();
    // Switching off first stops all music, whatever its lifetime.
    static void SetIsMusicOn(bool on);

    // An effect at normal pitch in the current scene's pool.
    static void PlayAudio(AudioType audioType, bool loop = false);
    static void PlayAudio(AudioType audioType, float pitch, bool loop);
    // Music in the pool of that lifetime, so Session music plays on across scene changes.
    static void PlayMusic(AudioType audioType, AudioLifetime lifetime, bool loop);
    static void StopMusic();
    // Stops every source of the pool; a pool with no player is left alone.
    static void StopAllAudio(AudioPlayType type, AudioLifetime lifetime);

    // Back to the process-start state, for tests.
    static void Reset();

private:
    using PoolKey = std::pair<AudioPlayType, AudioLifetime>;

    static void OnSceneUnload(Utility::SceneHandler::SceneType sceneType);
    static void Play(PoolKey pool, AudioType audioType, float pitch, bool loop);
    static AudioPlayer& GetPlayer(PoolKey pool);
    static Engine::AudioSource& GetAvailableSource(PoolKey pool);
    static const AudioItem* FindItem(AudioType audioType);

    static inline std::vector<AudioItem> _audioItems;
    static inline std::map<PoolKey, AudioPlayer> _sourceDict;
    static inline Engine::ListenerId _sceneUnloadListener;
};

} // namespace Modules::Audio::AudioManager

template <>
struct Engine::EnumNames<Modules::Audio::AudioManager::AudioManager::AudioPlayType> {
    using AudioPlayType = Modules::Audio::AudioManager::AudioManager::AudioPlayType;
    static constexpr std::array<EnumName<AudioPlayType>, 2> names{{
        {"Audio", AudioPlayType::Audio},
        {"Music", AudioPlayType::Music},
    }};
};

template <>
struct Engine::EnumNames<Modules::Audio::AudioManager::AudioManager::AudioLifetime> {
    using AudioLifetime = Modules::Audio::AudioManager::AudioManager::AudioLifetime;
    static constexpr std::array<EnumName<AudioLifetime>, 2> names{{
        {"Scene", AudioLifetime::Scene},
        {"Session", AudioLifetime::Session},
    }};
};
