/*
 * Checks how an audio item is read from its JSON asset: which fields it yields, which assets it
 * refuses, and whether the shipped set is complete. The first two tests write one Item.json into a
 * temporary audio folder and point the resource system at it, so each case replaces the asset of
 * the case before. The last test never calls UseAsset and lists the items of the folder that is
 * set when it starts.
 */
#include "Modules/Audio/AudioManager/AudioItem.h"

#include "AudioFolder.h"
#include "engine/Storage/Resources.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Modules::Audio::AudioManager;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAreArray;

namespace {

// Drops folders and any extension, so a clip named "Audio/Clips/Match" compares as "Match".
std::string ClipName(const Engine::AudioClip& clip) {
    return std::filesystem::path(clip.GetName()).stem().string();
}

} // namespace

class AudioItemTest : public GameTest {
protected:
    // Serves json as the one asset "Audio/Item" of that tree.
    void UseAsset(const std::string& json) {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // Load reads it. Opening it truncates, so a shorter asset keeps no tail of a longer one.
        std::ofstream(audio / "Item.json") << json;
        Engine::Resources::SetBaseFolder(resources.Path());
    }

    // Must stay above audio: members are initialised in order, and the audio folder is built
    // inside this one.
    TempDir resources;
    const std::filesystem::path audio = MakeAudioFolder(resources.Path(), {"Match"});
};

TEST_F(AudioItemTest, ReadsTypeClipAndVolume) {
    const struct {
        const char* json;
        AudioType type;
        float volume;
    } cases[] = {
        {R"({"AudioType": "Match", "AudioClip": "Clips/Match", "Volume": 0.25})", AudioType::Match, 0.25f},
        // Member names in any case, the type by number, and the volume of a new asset when absent.
        {R"({"audiotype": 6, "audioclip": "Clips/Match"})", AudioType::BoxBreak, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        UseAsset(c.json);
        const AudioItem item = AudioItem::Load("Audio/Item");
        EXPECT_EQ(item.AudioType, c.type);
        ASSERT_TRUE(item.AudioClip);
        EXPECT_EQ(ClipName(*item.AudioClip), "Match");
        // 0.25 and 1.0 have exact float values, so plain equality needs no tolerance.
        EXPECT_EQ(item.Volume, c.volume);
    }
}

TEST_F(AudioItemTest, RejectsAnAssetItCannotPlay) {
    const struct {
        const char* json;
        const char* problem;
    } cases[] = {
        {R"({"AudioType": "Match"})", "AudioClip"},
        {R"({"AudioType": "Trumpet", "AudioClip": "Clips/Match"})", "Trumpet"},
        {R"({"AudioType": "Match", "AudioClip": "Clips/Missing"})", "Audio/Clips/Missing"},
        // The clip stays inside the resources whatever the asset says.
        {R"({"AudioType": "Match", "AudioClip": "../Audio/Clips/Match"})", "../Audio/Clips/Match"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        UseAsset(c.json);
        EXPECT_THAT([] { AudioItem::Load("Audio/Item"); },
                    ::testing::ThrowsMessage<std::runtime_error>(HasSubstr(c.problem)));
    }
}

TEST_F(AudioItemTest, ShippedItemsGiveEveryTypeButNoneItsOwnClip) {
    std::vector<AudioType> types;
    for (const std::string& path : Engine::Resources::ListFolder(AudioItem::FOLDER)) {
        SCOPED_TRACE(path);
        const AudioItem item = AudioItem::Load(path);
        types.push_back(item.AudioType);
        ASSERT_TRUE(item.AudioClip);
        EXPECT_GT(item.AudioClip->GetLength(), 0.0f);
        EXPECT_EQ(ClipName(*item.AudioClip), Engine::EnumToString(item.AudioType));
        EXPECT_GT(item.Volume, 0.0f);
        EXPECT_LE(item.Volume, 1.0f);
    }
    std::vector<AudioType> playable;
    for (const auto& [name, type] : Engine::EnumNames<AudioType>::names)
        if (type != AudioType::None)
            playable.push_back(type);
    // Order is free but repeats count: a type that has two items fails just as a type that has
    // none.
    EXPECT_THAT(types, UnorderedElementsAreArray(playable));
}
