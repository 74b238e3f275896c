#include "engine/Audio/AudioSource.h"

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

// Steps are powers of two, so the clock lands exactly on the clip's end.
constexpr float STEP = 0.125f;

// A one-second clip on the silent backend, moved by the frame loop's clock.
class AudioSourceTest : public EngineTest {
protected:
    // Runs frames until the clock has moved on by seconds.
    static void Advance(double seconds) { StepFrames(static_cast<int>(seconds / STEP), STEP); }

    AudioSource& NewSource() {
        auto& created = GameObject::Create("AudioPlayer").AddComponent<AudioSource>();
        created.SetClip(clip);
        return created;
    }

    const std::shared_ptr<const AudioClip> clip =
        std::make_shared<const AudioClip>("second", 8000, 1, std::vector<int16_t>(8000));
    AudioSource& source = NewSource();
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOverThePitchUnlessLooping) {
    const struct {
        float pitch;
        bool loop;
        double elapsed;
        bool playing;
        float time;
    } cases[] = {
        {1.0f, false, 0.875, true, 0.875f},  {1.0f, false, 1.0, false, 0.0f},
        {2.0f, false, 0.375, true, 0.75f},   {2.0f, false, 0.5, false, 0.0f},
        {0.5f, false, 1.875, true, 0.9375f}, {0.5f, false, 2.0, false, 0.0f},
        {1.0f, true, 2.25, true, 0.25f},     {2.0f, true, 1.25, true, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pitch " << c.pitch << (c.loop ? " looping" : "") << " after " << c.elapsed << " s");
        source.SetPitch(c.pitch);
        source.SetLoop(c.loop);
        source.SetTime(0.0f);
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        Advance(c.elapsed);
        EXPECT_EQ(source.IsPlaying(), c.playing);
        EXPECT_FLOAT_EQ(source.GetTime(), c.time);
        source.Stop();
    }
}

TEST_F(AudioSourceTest, StopRewindsAndPlayStartsOver) {
    source.Play();
    Advance(0.5);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0f);
    Advance(0.5);
    EXPECT_EQ(source.GetTime(), 0.0f);

    source.Play();
    Advance(0.5);
    source.Play(); // while playing: from the start again
    Advance(0.875);
    EXPECT_TRUE(source.IsPlaying());
    Advance(0.125);
    EXPECT_FALSE(source.IsPlaying());

    source.Play(); // after the end: a whole second again
    Advance(0.875);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, TimeMovesThePositionPlayingOrNot) {
    source.SetTime(0.75f);
    EXPECT_EQ(source.GetTime(), 0.75f);
    EXPECT_FALSE(source.IsPlaying());
    source.SetPitch(2.0f); // a change while stopped keeps where Play starts
    source.SetPitch(1.0f);
    source.Play();
    Advance(0.125);
    EXPECT_EQ(source.GetTime(), 0.875f);
    source.SetTime(0.25f);
    Advance(0.625);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.875f);
    source.SetPitch(0.5f); // the rest of the clip now takes twice as long
    Advance(0.125);
    EXPECT_EQ(source.GetTime(), 0.9375f);
    Advance(0.125);
    EXPECT_FALSE(source.IsPlaying());

    source.SetTime(0.5f);
    source.SetClip(clip); // a clip change rewinds
    EXPECT_EQ(source.GetTime(), 0.0f);
}

TEST_F(AudioSourceTest, RejectsTimesOutsideTheClipAndBadPitches) {
    for (const float time : {-0.125f, 1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(time);
        EXPECT_THROW(source.SetTime(time), std::out_of_range);
    }
    for (const float pitch :
         {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(pitch);
        EXPECT_THROW(source.SetPitch(pitch), std::invalid_argument);
    }
    EXPECT_EQ(source.GetPitch(), 1.0f);
    EXPECT_THROW(source.SetVolume(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    const std::pair<float, float> volumes[] = {{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}};
    for (const auto& [volume, kept] : volumes) {
        source.SetVolume(volume);
        EXPECT_EQ(source.GetVolume(), kept);
    }
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0f);
    source.SetTime(0.0f);
    EXPECT_THROW(source.SetTime(0.5f), std::out_of_range);
}

TEST_F(AudioSourceTest, SourceGoesWithItsObject) {
    AudioSource& other = NewSource();
    EXPECT_EQ(AudioSystem::SourceCount(), 2u);
    source.Play();
    Destroy(source.GetGameObject());
    StepFrames(1);
    EXPECT_EQ(AudioSystem::SourceCount(), 1u);

    other.Play();
    DestroyImmediate(other.GetGameObject());
    EXPECT_EQ(AudioSystem::SourceCount(), 0u);
    // Still allocated until the frame ends, and refusing to play.
    EXPECT_THROW(other.Play(), std::logic_error);
}

TEST_F(AudioSourceTest, DeviceIsOnlyTriedWhenAllowed) {
    auto log = LogCapture::Install();
    EXPECT_FALSE(AudioSystem::HasDevice());
    AudioSystem::Init(false);
    EXPECT_FALSE(AudioSystem::HasDevice());
    EXPECT_TRUE(log->lines.empty());
    // A source made before keeps playing where it started.
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(AudioSystem::SourceCount(), 0u);
}

// Whether or not this machine opens a device, the shutdown leaves nothing on it and the sources usable.
TEST_F(AudioSourceTest, ShutdownMovesLiveSourcesOffTheDeviceKeepingTheirSettings) {
    auto log = LogCapture::Install();
    AudioSystem::Init(true);
    AudioSource& onDevice = NewSource();
    onDevice.SetVolume(0.5f);
    onDevice.SetLoop(true);
    onDevice.Play();
    AudioSource& destroyed = NewSource();
    DestroyImmediate(destroyed.GetGameObject());

    AudioSystem::Shutdown();

    EXPECT_FALSE(AudioSystem::HasDevice());
    // Both live sources now count on the silent backend; the destroyed one gained no voice.
    EXPECT_EQ(AudioSystem::SourceCount(), 2u);
    EXPECT_EQ(onDevice.GetClip(), clip);
    EXPECT_EQ(onDevice.GetVolume(), 0.5f);
    EXPECT_TRUE(onDevice.GetLoop());
    EXPECT_THROW(destroyed.Play(), std::logic_error);
    onDevice.Play();
    Advance(2.0);
    EXPECT_TRUE(onDevice.IsPlaying());
    AudioSystem::Shutdown();
    EXPECT_EQ(AudioSystem::SourceCount(), 2u);
}

} // namespace
} // namespace Engine
