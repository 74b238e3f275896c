/*
 * Plays sounds through pools, one for each pairing of play type and lifetime, where a pool is a
 * game object carrying audio sources. A request first passes the player's stored switch, then
 * takes an idle source from its pool or adds one, looks up the loaded item for the sound type and
 * starts the source with that item's clip and volume. Items, pools and the scene listener are
 * static state shared by all methods, so Init has to run before any sound can be found.
 */
#include "Modules/Audio/AudioManager/AudioManager.h"

#include "Modules/Audio/AudioManager/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Storage/Resources.h"

#include <algorithm>
#include <string>

namespace Modules::Audio::AudioManager {
namespace {

using Utility::LocalPersistence::PersistenceManager;
using Utility::SceneHandler::SceneHandler;

// Music with Session lifetime gives "AudioPlayer(Music, Session)".
std::string PlayerName(AudioManager::AudioPlayType playType, AudioManager::AudioLifetime lifetime) {
    return "AudioPlayer(" + Engine::EnumToString(playType) + ", " + Engine::EnumToString(lifetime) + ")";
}

} // namespace

void AudioManager::Init() {
    _audioItems.clear();
    for (const std::string& path : Engine::Resources::ListFolder(AudioItem::FOLDER))
        _audioItems.push_back(AudioItem::Load(path));
    // Dropping the earlier listener first keeps a repeated Init from leaving two subscribed.
    SceneHandler::OnSceneUnload().Unsubscribe(_sceneUnloadListener);
    _sceneUnloadListener = SceneHandler::OnSceneUnload().Subscribe(&AudioManager::OnSceneUnload);
}

bool AudioManager::IsAudioOn() {
    return PersistenceManager::Get(PersistedTypes::SoundOn);
}

void AudioManager::SetIsAudioOn(bool on) {
    // Switching on only stores the choice; sounds stopped earlier stay silent until they are
    // played again.
    if (!on) {
        StopAllAudio(AudioPlayType::Audio, AudioLifetime::Scene);
        StopAllAudio(AudioPlayType::Audio, AudioLifetime::Session);
    }
    PersistenceManager::Set(PersistedTypes::SoundOn, on);
}

bool AudioManager::IsMusicOn() {
    return PersistenceManager::Get(PersistedTypes::MusicOn);
}

void AudioManager::SetIsMusicOn(bool on) {
    if (!on)
        StopMusic();
    PersistenceManager::Set(PersistedTypes::MusicOn, on);
}

void AudioManager::PlayAudio(AudioType audioType, bool loop) {
    PlayAudio(audioType, 1.0f, loop);
}

void AudioManager::PlayAudio(AudioType audioType, float pitch, bool loop) {
    // With the switch off the request is dropped, not kept for later.
    if (IsAudioOn())
        Play({AudioPlayType::Audio, AudioLifetime::Scene}, audioType, pitch, loop);
}

void AudioManager::PlayMusic(AudioType audioType, AudioLifetime lifetime, bool loop) {
    if (IsMusicOn())
        Play({AudioPlayType::Music, lifetime}, audioType, 1.0f, loop);
}

void AudioManager::StopMusic() {
    StopAllAudio(AudioPlayType::Music, AudioLifetime::Scene);
    StopAllAudio(AudioPlayType::Music, AudioLifetime::Session);
}

void AudioManager::StopAllAudio(AudioPlayType type, AudioLifetime lifetime) {
    // find instead of operator[], so stopping a pool that was never used does not create an entry
    // for it.
    const auto it = _sourceDict.find({type, lifetime});
    if (it == _sourceDict.end())
        return;
    for (const auto& source : it->second.SourceList)
        if (source)
            source->Stop();
}

void AudioManager::Reset() {
    SceneHandler::OnSceneUnload().Unsubscribe(_sceneUnloadListener);
    _sceneUnloadListener = {};
    _audioItems.clear();
    _sourceDict.clear();
}

void AudioManager::OnSceneUnload(Utility::SceneHandler::SceneType) {
    // The engine destroys these players with the scene; the next play builds fresh ones.
    _sourceDict.erase({AudioPlayType::Audio, AudioLifetime::Scene});
    _sourceDict.erase({AudioPlayType::Music, AudioLifetime::Scene});
}

void AudioManager::Play(PoolKey pool, AudioType audioType, float pitch, bool loop) {
    // The source is taken before the lookup, so a type without an asset still leaves one idle source.
    Engine::AudioSource& source = GetAvailableSource(pool);
    const AudioItem* item = FindItem(audioType);
    if (!item)
        return;
    // A pooled source may still carry the settings and position of its last sound, so everything
    // is set anew before it plays.
    source.SetPitch(pitch);
    source.SetClip(item->AudioClip);
    source.SetVolume(item->Volume);
    source.SetLoop(loop);
    source.SetTime(0.0f);
    source.Play();
}

AudioManager::AudioPlayer& AudioManager::GetPlayer(PoolKey pool) {
    // operator[] makes an empty entry on first use, which then falls through to the creation
    // below. The reference stays valid while other pools are added, as std::map does not move its
    // entries.
    AudioPlayer& player = _sourceDict[pool];
    // A player whose object went with a scene change the scene handler never saw counts as absent.
    if (player.GO)
        return player;
    const auto [playType, lifetime] = pool;
    Engine::GameObject& go = Engine::GameObject::Create(PlayerName(playType, lifetime));
    if (lifetime == AudioLifetime::Session)
        Engine::DontDestroyOnLoad(go);
    // Replacing the whole entry also forgets sources that belonged to the previous object.
    player = {&go, {}};
    return player;
}

Engine::AudioSource& AudioManager::GetAvailableSource(PoolKey pool) {
    AudioPlayer& player = GetPlayer(pool);
    // Dead references go first, because the loop below dereferences each one unchecked.
    std::erase_if(player.SourceList, [](const auto& source) { return !source; });
    for (const auto& source : player.SourceList)
        if (!source->IsPlaying())
            return *source;
    // Reached only when every source is busy, so a pool grows with overlap: three effects at once
    // need three sources, which later plays reuse.
    Engine::AudioSource& added = player.GO->AddComponent<Engine::AudioSource>();
    player.SourceList.emplace_back(&added);
    return added;
}

const AudioItem* AudioManager::FindItem(AudioType audioType) {
    // If two assets share a type, the first one loaded wins. The pointer leads into _audioItems
    // and holds only until that vector changes.
    const auto it = std::find_if(_audioItems.begin(), _audioItems.end(),
                                 [audioType](const AudioItem& item) { return item.AudioType == audioType; });
    return it == _audioItems.end() ? nullptr : &*it;
}

} // namespace Modules::Audio::AudioManager
