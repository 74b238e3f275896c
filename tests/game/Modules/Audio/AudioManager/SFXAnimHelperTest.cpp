/*
 * Checks that the component's PlayAudio goes through the audio manager, so it obeys the sound
 * switch and lands in the scene's effect player.
 */
#include "Modules/Audio/AudioManager/SFXAnimHelper.h"

#include "Modules/Audio/AudioManager/AudioManager.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "support/GameTest.h"

using namespace Modules::Audio::AudioManager;

class SFXAnimHelperTest : public GameTest {
protected:
    SFXAnimHelperTest() { AudioManager::Init(); }

    // Created before the constructor body runs, so the component exists before AudioManager::Init
    // and may not need the manager until PlayAudio is called.
    SFXAnimHelper& helper = Engine::GameObject::Create("Animated").AddComponent<SFXAnimHelper>();
};

TEST_F(SFXAnimHelperTest, PlaysTheEffectUnlessSoundIsOff) {
    AudioManager::SetIsAudioOn(false);
    helper.PlayAudio(AudioType::Match);
    EXPECT_EQ(Engine::AudioSystem::SourceCount(), 0u);

    AudioManager::SetIsAudioOn(true);
    helper.PlayAudio(AudioType::Match);
    // The muted call left no source behind, so the first one found can only come from the second
    // call.
    const Engine::AudioSource* source = Engine::FindFirstObjectOfType<Engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->GetGameObject().GetName(), "AudioPlayer(Audio, Scene)");
}
