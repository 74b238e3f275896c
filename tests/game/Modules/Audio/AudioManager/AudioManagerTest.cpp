/*
 * Drives the audio manager through its static calls and judges it by what it leaves in the scenes:
 * root objects named as players, each holding a pool of audio sources. A play call picks the pool
 * by kind and lifetime, takes an idle source or adds one, and sets it up afresh. The helpers find
 * those pools by name among the roots, so the tests need nothing of the manager's inner state.
 * Scene pools go with their scene, session music stays, and the two switches are kept as persisted
 * items.
 */
#include "Modules/Audio/AudioManager/AudioManager.h"

#include "AudioFolder.h"
#include "Modules/Audio/AudioManager/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Boot.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/SceneManager.h"
#include "engine/Storage/Resources.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Modules::Audio::AudioManager;
using Modules::Utility::LocalPersistence::PersistenceManager;
using Modules::Utility::SceneHandler::SceneHandler;
using Modules::Utility::SceneHandler::SceneType;
using ::testing::IsEmpty;
using PlayType = AudioManager::AudioPlayType;
using Lifetime = AudioManager::AudioLifetime;

namespace {

// These names must match, letter for letter, the ones the manager gives its player objects. With a
// wrong name the lookups below find nothing, and a check for an absent player would pass for the
// wrong reason.
constexpr const char* EFFECTS = "AudioPlayer(Audio, Scene)";
constexpr const char* SCENE_MUSIC = "AudioPlayer(Music, Scene)";
constexpr const char* SESSION_MUSIC = "AudioPlayer(Music, Session)";

// A session player outlives its scene and is then no root of the active one, so the roots of both
// scenes are joined here.
std::vector<Engine::GameObject*> AllRoots() {
    auto roots = Engine::Lifecycle::ActiveScene().GetRootObjects();
    for (Engine::GameObject* survivor : Engine::Lifecycle::SurvivorScene().GetRootObjects())
        roots.push_back(survivor);
    return roots;
}

std::vector<std::string> PlayerNames() {
    std::vector<std::string> names;
    for (const Engine::GameObject* root : AllRoots())
        if (root->IsAlive() && root->GetName().starts_with("AudioPlayer("))
            names.push_back(root->GetName());
    return names;
}

// Returns null when no live root has the name. The IsAlive test keeps an object that is destroyed
// but still listed from being taken for a player.
Engine::GameObject* FindPlayer(const std::string& name) {
    for (Engine::GameObject* root : AllRoots())
        if (root->IsAlive() && root->GetName() == name)
            return root;
    return nullptr;
}

// A player that does not exist gives an empty list, so a test fails on the size check instead of
// following a null pointer. The sources still belong to their player; fetch the list again after a
// scene change.
std::vector<Engine::AudioSource*> SourcesOf(const std::string& player) {
    const Engine::GameObject* go = FindPlayer(player);
    return go ? go->GetComponents<Engine::AudioSource>() : std::vector<Engine::AudioSource*>{};
}

bool AnyPlaying(const std::string& player) {
    for (const Engine::AudioSource* source : SourcesOf(player))
        if (source->IsPlaying())
            return true;
    return false;
}

// A source that has no clip gives an empty name.
std::string ClipName(const Engine::AudioSource& source) {
    return source.GetClip() ? std::filesystem::path(source.GetClip()->GetName()).stem().string() : "";
}

// Covers the four pairs of kind and lifetime, whether or not a pool exists for them. The sources
// stay in their pools, ready for reuse, so a loop that calls this between cases keeps finding one
// source per pool.
void StopEverything() {
    for (const PlayType type : {PlayType::Audio, PlayType::Music})
        for (const Lifetime lifetime : {Lifetime::Scene, Lifetime::Session})
            AudioManager::StopAllAudio(type, lifetime);
}

} // namespace

// The play scene with the scene handler and the audio manager started as at start-up, on the silent
// backend; no warning or error may be logged.
class AudioManagerTest : public GameTest {
protected:
    AudioManagerTest() {
        Engine::Boot({.beforeFirstScene = {&SceneHandler::Init, &AudioManager::Init}, .afterFirstScene = {}},
                     Game::PLAY_SCENE);
    }
    // The lines are checked before the base tears down, so what the base's own step logs does not
    // count. A plain log line is allowed; the other types fail the test, even when its own checks
    // passed.
    void TearDown() override {
        for (const auto& line : log->lines)
            if (line.type != Engine::LogType::Log)
                ADD_FAILURE() << "logged: " << line.message;
        GameTest::TearDown();
    }

    // Frames until a clip started now has played out.
    static void StepPast(const Engine::AudioSource& source) {
        // Playing time is length divided by pitch, counted in frames of 1/60 second and rounded
        // up. A clip of 0.5 seconds at pitch 1 takes 30 frames, so 31 are stepped; at pitch 2 it
        // takes 15, so 16. The source must still hold its clip.
        StepFrames(static_cast<int>(std::ceil(source.GetClip()->GetLength() / source.GetPitch() * 60.0f)) +
                   1);
    }

    // Initialised before the constructor body runs, so the capture already listens while Boot
    // starts the scene handler and the audio manager.
    std::shared_ptr<LogCapture> log = LogCapture::Install();
};

TEST_F(AudioManagerTest, SwitchedOffOrOnlyStoppingCreatesNoPlayerAndNoSource) {
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"effect with sound off",
         [] {
             AudioManager::SetIsAudioOn(false);
             AudioManager::PlayAudio(AudioType::Button);
             AudioManager::PlayAudio(AudioType::Button, 1.5f, true);
         }},
        {"music with music off",
         [] {
             AudioManager::SetIsMusicOn(false);
             AudioManager::PlayMusic(AudioType::Match, Lifetime::Scene, true);
             AudioManager::PlayMusic(AudioType::Match, Lifetime::Session, true);
         }},
        {"stopping pools that have no player",
         [] {
             StopEverything();
             AudioManager::StopMusic();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left a switch off. Without this reset the music case would run
        // with sound still off from the first one.
        AudioManager::SetIsAudioOn(true);
        AudioManager::SetIsMusicOn(true);
        c.act();
        EXPECT_THAT(PlayerNames(), IsEmpty());
        EXPECT_EQ(Engine::AudioSystem::SourceCount(), 0u);
    }
}

// None has no item, yet the play call still builds the player and one source. The second effect
// finds that source idle and takes it again, so the effect pool stays at one. TearDown adds that
// none of this logs a warning.
TEST_F(AudioManagerTest, ATypeWithoutAnAssetLeavesOneIdleSource) {
    AudioManager::PlayAudio(AudioType::None);
    AudioManager::PlayAudio(AudioType::None);
    AudioManager::PlayMusic(AudioType::None, Lifetime::Session, true);

    for (const char* player : {EFFECTS, SESSION_MUSIC}) {
        SCOPED_TRACE(player);
        const auto sources = SourcesOf(player);
        ASSERT_EQ(sources.size(), 1u);
        EXPECT_FALSE(sources[0]->IsPlaying());
        EXPECT_EQ(sources[0]->GetClip(), nullptr);
    }
    // One source for each of the two pools, and none elsewhere in the engine.
    EXPECT_EQ(Engine::AudioSystem::SourceCount(), 2u);
}

TEST_F(AudioManagerTest, EveryTypeButNonePlaysItsShippedClipAtTheItemsVolume) {
    for (const auto& [name, type] : Engine::EnumNames<AudioType>::names) {
        if (type == AudioType::None)
            continue;
        SCOPED_TRACE(name);
        // Frees the source of the previous type. Otherwise its clip could still be playing, the
        // next effect would get a second source, and the size check below would fail.
        StopEverything();
        AudioManager::PlayAudio(type);
        const auto sources = SourcesOf(EFFECTS);
        ASSERT_EQ(sources.size(), 1u);
        EXPECT_TRUE(sources[0]->IsPlaying());
        EXPECT_EQ(ClipName(*sources[0]), name);
        // The item is loaded by the type's name, so a shipped asset file has to be named after its
        // type.
        EXPECT_EQ(sources[0]->GetVolume(), AudioItem::Load(std::string("Audio/") + std::string(name)).Volume);
    }
}

// The order of the cases matters. The first leaves the effect source at pitch 1.5 and looping; the
// second plays on that same source and must find pitch 1.0 and no loop again.
TEST_F(AudioManagerTest, EachPlayResetsPitchLoopAndPositionOfTheReusedSource) {
    const struct {
        const char* name;
        std::function<void()> play;
        const char* player;
        float pitch;
        bool loop;
    } cases[] = {
        {"pitched looping effect", [] { AudioManager::PlayAudio(AudioType::Match, 1.5f, true); }, EFFECTS,
         1.5f, true},
        {"plain effect", [] { AudioManager::PlayAudio(AudioType::Match); }, EFFECTS, 1.0f, false},
        {"looping session music", [] { AudioManager::PlayMusic(AudioType::Match, Lifetime::Session, true); },
         SESSION_MUSIC, 1.0f, true},
        {"scene music once", [] { AudioManager::PlayMusic(AudioType::Match, Lifetime::Scene, false); },
         SCENE_MUSIC, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.play();
        const auto sources = SourcesOf(c.player);
        ASSERT_EQ(sources.size(), 1u);
        EXPECT_TRUE(sources[0]->IsPlaying());
        EXPECT_EQ(sources[0]->GetPitch(), c.pitch);
        EXPECT_EQ(sources[0]->GetLoop(), c.loop);
        EXPECT_EQ(sources[0]->GetTime(), 0.0f);
        // Moves the play position off zero before stopping, so a position carried over to the next
        // play on this source would show in the GetTime check.
        StepFrames(3);
        StopEverything();
    }
}

TEST_F(AudioManagerTest, SimultaneousEffectsGetTheirOwnSourcesAndFinishedOnesAreReusedInOrder) {
    AudioManager::PlayAudio(AudioType::Button);
    AudioManager::PlayAudio(AudioType::Match);
    auto sources = SourcesOf(EFFECTS);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(ClipName(*sources[0]), "Button");
    EXPECT_EQ(ClipName(*sources[1]), "Match");
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_TRUE(sources[1]->IsPlaying());

    // Both clips started in the same frame, so the second wait comes on top of the first and can
    // only be longer than needed. Both sources are then idle, which the next play relies on.
    StepPast(*sources[0]);
    StepPast(*sources[1]);
    ASSERT_FALSE(sources[0]->IsPlaying());
    ASSERT_FALSE(sources[1]->IsPlaying());
    AudioManager::PlayAudio(AudioType::Wrong);

    sources = SourcesOf(EFFECTS);
    ASSERT_EQ(sources.size(), 2u);
    // With two idle sources the first in component order is taken, so "Wrong" replaces "Button"
    // there and the second source stays as it was.
    EXPECT_EQ(ClipName(*sources[0]), "Wrong");
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_FALSE(sources[1]->IsPlaying());
}

// Each case names a switch, the persisted item behind it, and which kinds should still be heard.
// The last two flags hold both while the switch is off and after it is on again: what was stopped
// stays silent, and the other kind is not disturbed.
TEST_F(AudioManagerTest, SwitchingOffStopsOnlyItsOwnKindAndSwitchingOnStartsNothing) {
    const struct {
        const char* name;
        void (*setSwitch)(bool);
        const Modules::Utility::LocalPersistence::PersistedItem<bool>& item;
        bool effectsKeepPlaying;
        bool musicKeepsPlaying;
    } cases[] = {
        {"sound", &AudioManager::SetIsAudioOn, PersistedTypes::SoundOn, false, true},
        {"music", &AudioManager::SetIsMusicOn, PersistedTypes::MusicOn, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three loop, so a silent pool can only come from the switch and not from a clip that
        // ran out.
        AudioManager::PlayAudio(AudioType::Button, 1.0f, true);
        AudioManager::PlayMusic(AudioType::Match, Lifetime::Scene, true);
        AudioManager::PlayMusic(AudioType::Match, Lifetime::Session, true);

        c.setSwitch(false);
        EXPECT_FALSE(PersistenceManager::Get(c.item));
        EXPECT_EQ(AnyPlaying(EFFECTS), c.effectsKeepPlaying);
        EXPECT_EQ(AnyPlaying(SCENE_MUSIC), c.musicKeepsPlaying);
        EXPECT_EQ(AnyPlaying(SESSION_MUSIC), c.musicKeepsPlaying);

        c.setSwitch(true);
        // One frame is stepped so that a restart put off to the next update would be noticed too.
        StepFrames(1);
        EXPECT_TRUE(PersistenceManager::Get(c.item));
        EXPECT_EQ(AnyPlaying(EFFECTS), c.effectsKeepPlaying);
        EXPECT_EQ(AnyPlaying(SESSION_MUSIC), c.musicKeepsPlaying);
        StopEverything();
    }
}

TEST_F(AudioManagerTest, ASceneChangeDropsScenePoolsAndKeepsSessionMusic) {
    AudioManager::PlayMusic(AudioType::Match, Lifetime::Session, true);
    AudioManager::PlayMusic(AudioType::Match, Lifetime::Scene, true);
    AudioManager::PlayAudio(AudioType::Button);
    // A Ref tests false once its object is destroyed, where a raw pointer would dangle. It is
    // therefore what can be asked about the old players after the load.
    const Engine::Ref<Engine::GameObject> oldEffects = FindPlayer(EFFECTS);
    const Engine::Ref<Engine::GameObject> sessionMusic = FindPlayer(SESSION_MUSIC);

    SceneHandler::LoadScene(SceneType::LevelEditor);
    // The load asked for above takes effect within this frame; the old effect player is alive
    // until then.
    StepFrames(1);
    EXPECT_FALSE(oldEffects);
    EXPECT_EQ(FindPlayer(SCENE_MUSIC), nullptr);
    ASSERT_TRUE(sessionMusic);
    EXPECT_TRUE(AnyPlaying(SESSION_MUSIC));

    AudioManager::PlayAudio(AudioType::Button);
    // The effect pool is built anew on demand, now in the level editor scene.
    ASSERT_NE(FindPlayer(EFFECTS), nullptr);
    EXPECT_TRUE(AnyPlaying(EFFECTS));
    AudioManager::PlayMusic(AudioType::Wrong, Lifetime::Session, false);
    // The session player is still the same object. Its looping track occupies the first source, so
    // the new clip needs another one, which makes two.
    EXPECT_EQ(FindPlayer(SESSION_MUSIC), sessionMusic.Get());
    EXPECT_EQ(SourcesOf(SESSION_MUSIC).size(), 2u);
}

// In both cases the effect player disappears without the manager being told at the right moment:
// once because the scene handler is bypassed, once because the player is used after the request
// but before the switch. The next play call has to notice the loss and build a new player with a
// single source.
TEST_F(AudioManagerTest, APlayerLostToAnUnannouncedSceneChangeIsBuiltAgain) {
    const struct {
        const char* name;
        std::function<void()> leaveScene;
    } cases[] = {
        {"engine switch the scene handler never saw",
         [] {
             AudioManager::PlayAudio(AudioType::Button);
             // Switches at once through the engine, so the player is gone before the next line
             // runs.
             Engine::SceneManager::LoadSceneNow(Game::PLAY_SCENE);
         }},
        {"effect played after the change was asked for",
         [] {
             SceneHandler::LoadScene(SceneType::LevelEditor);
             // Still plays in the old scene, as the requested change waits for the next frame;
             // that frame then takes the player with it.
             AudioManager::PlayAudio(AudioType::Button);
             StepFrames(1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.leaveScene();
        EXPECT_EQ(FindPlayer(EFFECTS), nullptr);

        AudioManager::PlayAudio(AudioType::Match);
        const auto sources = SourcesOf(EFFECTS);
        ASSERT_EQ(sources.size(), 1u);
        EXPECT_TRUE(sources[0]->IsPlaying());
    }
}

// Both items claim Button but name different clips, so the clip heard tells which one was kept.
// The item in A.json, with the Match clip, has to win over the one in B.json.
TEST_F(AudioManagerTest, TheFirstOfTwoItemsWithOneTypeWins) {
    TempDir resources;
    const auto audio = MakeAudioFolder(resources.Path(), {"Match", "Wrong"});
    std::ofstream(audio / "A.json") << R"({"AudioType": "Button", "AudioClip": "Clips/Match"})";
    std::ofstream(audio / "B.json") << R"({"AudioType": "Button", "AudioClip": "Clips/Wrong"})";
    Engine::Resources::SetBaseFolder(resources.Path());
    // A second Init is needed because the fixture's own already took the shipped items from the
    // earlier folder.
    AudioManager::Init();

    AudioManager::PlayAudio(AudioType::Button);
    AudioManager::PlayAudio(AudioType::Match); // the shipped items are gone with the old folder
    const auto sources = SourcesOf(EFFECTS);
    // The Button clip still plays on the first source, so the Match call needs a second one. That
    // source stays idle, since the new folder has no item of type Match.
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(ClipName(*sources[0]), "Match");
    EXPECT_FALSE(sources[1]->IsPlaying());
}
