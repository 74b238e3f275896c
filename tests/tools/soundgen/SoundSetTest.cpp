/*
 * Checks the sound clips kept in the project folder against the generator that makes them: names,
 * exact bytes and audio properties. The generator writes into a temporary folder here, so the
 * project's clips are only read. After a change to the generator's output the project's clips must
 * be written again, or the byte comparison fails.
 */
#include "tools/soundgen/SoundSet.h"

#include "engine/Audio/AudioClip.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"
#include "tools/soundgen/Signal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using SoundGen::SoundSet;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// A file that cannot be opened gives nullopt, which is distinct from the empty string of an empty
// file.
std::optional<std::string> ReadFile(const fs::path& path) {
    // Binary mode keeps each byte as stored; text mode would translate line ends on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The order of a directory_iterator is unspecified, so callers must not depend on it.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class SoundSetTest : public EngineTest {
protected:
    const fs::path committed = SoundSet::ProjectFolder();
    TempDir output;
};

TEST_F(SoundSetTest, ClipsAreNamedAfterTheAudioTypes) {
    std::vector<std::string> names;
    for (const auto& sound : SoundSet::Render())
        names.push_back(sound.name);
    EXPECT_THAT(
        names, ElementsAre("Button", "LevelSuccess", "LevelFail", "FlowerTap", "Match", "BoxBreak", "Wrong"));
}

TEST_F(SoundSetTest, CommittedClipsAreWhatTheGeneratorWrites) {
    std::vector<std::string> written;
    for (const fs::path& file : SoundSet::Write(output.Path())) {
        const std::string name = file.filename().string();
        written.push_back(name);
        // A clip missing from the project folder reads as nullopt and so differs from the one just
        // written.
        EXPECT_EQ(ReadFile(committed / name), ReadFile(file)) << name << " differs: run soundgen";
    }
    // Catches the reverse case: a file in the project folder that the generator does not write.
    EXPECT_THAT(FileNames(committed), UnorderedElementsAreArray(written));
}

TEST_F(SoundSetTest, EveryClipIsShortMonoAndNeverAtFullScale) {
    for (const auto& name : FileNames(committed)) {
        SCOPED_TRACE(name);
        const auto clip = Engine::AudioClip::LoadFile(committed / name);
        EXPECT_EQ(clip->GetChannels(), 1);
        EXPECT_EQ(clip->GetFrequency(), SoundGen::SAMPLE_RATE);
        EXPECT_GE(clip->GetLength(), 0.05f);
        EXPECT_LE(clip->GetLength(), 1.5f);
        const auto& samples = clip->GetSamples();
        const auto [quietest, loudest] = std::minmax_element(samples.begin(), samples.end());
        // The bounds are strict, so a single sample at -32767 or 32767 already fails.
        EXPECT_GT(*quietest, -32767);
        EXPECT_LT(*loudest, 32767);
        // Loud enough to have been normalised, and fading from and to silence so nothing clicks.
        EXPECT_GT(std::max(-*quietest, +*loudest), 26000);
        EXPECT_EQ(samples.front(), 0);
        EXPECT_EQ(samples.back(), 0);
    }
}

} // namespace
