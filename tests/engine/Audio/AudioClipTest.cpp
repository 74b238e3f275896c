/*
 * Builds small WAV files byte by byte in memory and checks how AudioClip reads them, refuses them
 * and puts off reading their samples. The Put functions append little-endian fields, Chunk wraps a
 * body in a tag and a size, Format and Samples make the two chunks a clip needs, and Riff joins
 * chunks into a file. Chunk and Riff can declare sizes that differ from the bytes they carry,
 * while Cut and Append change the bytes after the sizes are written, so a case can aim at one
 * check. The results go straight to FromWav, or through a temporary folder to LoadFile and Load.
 */
#include "engine/Audio/AudioClip.h"

#include "engine/Storage/Resources.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using Bytes = std::vector<std::byte>;

// Low byte first, as RIFF stores numbers: 258 (0x0102) becomes 02 01. Bits above the lowest
// sixteen are dropped.
void PutU16(Bytes& out, uint32_t value) {
    out.push_back(std::byte(value & 0xFF));
    out.push_back(std::byte(value >> 8 & 0xFF));
}

void PutU32(Bytes& out, uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Reads four characters and no terminator, so shorter tags are padded by the caller, as in "fmt "
// with its trailing space.
void PutTag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::byte(tag[i]));
}

// The declared size is written as given, even where it disagrees with the body, which is how the
// tests make chunks that claim too much. An odd body gets a zero byte to keep the next chunk on an
// even offset, and the size does not count it: a 3-byte body declares 3 but takes 8 + 3 + 1 = 12
// bytes.
Bytes Chunk(const char* tag, const Bytes& body, uint32_t declaredSize) {
    Bytes out;
    PutTag(out, tag);
    PutU32(out, declaredSize);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 == 1)
        out.push_back(std::byte{0});
    return out;
}

Bytes Chunk(const char* tag, const Bytes& body) {
    return Chunk(tag, body, static_cast<uint32_t>(body.size()));
}

// A "fmt " chunk; extraBytes stand for the extension that longer format chunks carry.
Bytes Format(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits, uint32_t blockAlign,
             size_t extraBytes = 0) {
    // The fields must stay in this order, since a reader finds them by offset. They add up to 16
    // bytes, the shortest format chunk the tests expect to be accepted.
    Bytes body;
    PutU16(body, tag);
    PutU16(body, channels);
    PutU32(body, rate);
    // Bytes per second, derived from the other two fields: 22050 Hz in 16-bit mono gives 22050 * 2
    // = 44100.
    PutU32(body, rate * blockAlign);
    PutU16(body, blockAlign);
    PutU16(body, bits);
    body.resize(body.size() + extraBytes);
    return Chunk("fmt ", body);
}

// Format tag 1 is PCM. A frame holds one two-byte sample per channel, so the block align is 2 for
// mono and 4 for stereo.
Bytes Pcm16(uint32_t channels, uint32_t rate) {
    return Format(1, channels, rate, 16, channels * 2);
}

// Negative samples go out in two's complement: -1 becomes 0xFFFF and -32768 becomes 0x8000, stored
// as 00 80.
Bytes Samples(const std::vector<int16_t>& samples) {
    Bytes body;
    for (const int16_t sample : samples)
        PutU16(body, static_cast<uint16_t>(sample));
    return Chunk("data", body);
}

// "RIFF" with the size of what follows (adjusted by riffSizeDelta), "WAVE", then the chunks.
Bytes Riff(const std::vector<Bytes>& chunks, int riffSizeDelta = 0, const char* form = "WAVE") {
    Bytes body;
    PutTag(body, form);
    for (const Bytes& chunk : chunks)
        body.insert(body.end(), chunk.begin(), chunk.end());
    Bytes out;
    PutTag(out, "RIFF");
    // The sum is done in int so that a negative delta can shrink the size. The size includes the
    // four bytes of the form, so a file without chunks declares 4, and a delta of -2 leaves too
    // little for "WAVE".
    PutU32(out, static_cast<uint32_t>(static_cast<int>(body.size()) + riffSizeDelta));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Works on its own copy and leaves the sizes written inside the bytes as they were. The count must
// not exceed the size, or the unsigned subtraction wraps.
Bytes Cut(Bytes bytes, size_t count) {
    bytes.resize(bytes.size() - count);
    return bytes;
}

Bytes Append(Bytes bytes, const Bytes& tail) {
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// Replaces a file that is already there. The stream is a temporary, so it is flushed and closed
// when the statement ends, before a test loads the file; binary mode keeps bytes that look like
// line ends unchanged.
void WriteFile(const std::filesystem::path& file, const Bytes& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class AudioClipTest : public EngineTest {
protected:
    // Holds both ends of the 16-bit range, and 258, whose two bytes differ, so swapped bytes would
    // show. It must stay declared above monoWav, which is built from it during initialisation.
    const std::vector<int16_t> mono = {0, 1, -1, 32767, -32768, 258};
    const Bytes monoWav = Riff({Pcm16(1, 22050), Samples(mono)});
    TempDir folder;
};

// The same six samples are used throughout, so only the frame count depends on the channels: 6 / 1
// = 6 in mono, 6 / 2 = 3 in stereo. GetSamples is expected to return them in file order for stereo
// too. The remaining cases fix what a reader has to tolerate: unknown chunks, padding, either
// chunk order, a longer format chunk and bytes beyond the declared RIFF size.
TEST_F(AudioClipTest, ReadsSixteenBitPcmInMonoAndStereo) {
    const struct {
        const char* name;
        Bytes wav;
        int frequency;
        int channels;
        size_t frames;
    } cases[] = {
        {"mono", monoWav, 22050, 1, 6},
        {"stereo", Riff({Pcm16(2, 44100), Samples(mono)}), 44100, 2, 3},
        {"other chunks first, odd one padded",
         Riff({Chunk("LIST", Bytes(3)), Pcm16(1, 22050), Samples(mono)}), 22050, 1, 6},
        {"data before fmt", Riff({Samples(mono), Pcm16(1, 22050)}), 22050, 1, 6},
        {"long fmt chunk", Riff({Format(1, 1, 8000, 16, 2, 2), Samples(mono)}), 8000, 1, 6},
        {"bytes after the RIFF chunk", Append(monoWav, Bytes(5)), 22050, 1, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = AudioClip::FromWav(c.wav, "clip");
        EXPECT_EQ(clip->GetFrequency(), c.frequency);
        EXPECT_EQ(clip->GetChannels(), c.channels);
        EXPECT_EQ(clip->GetSampleFrames(), c.frames);
        EXPECT_THAT(clip->GetSamples(), ElementsAreArray(mono));
        EXPECT_DOUBLE_EQ(clip->GetLengthExact(), static_cast<double>(c.frames) / c.frequency);
    }
}

// The case names say what is wrong, and the problem text shows which check caught it. The size
// cases depend on exact numbers: the data chunk takes 8 + 12 = 20 bytes, so lowering the RIFF size
// by 20 ends the file's declared part right after the format chunk. The size 0xFFFFFFFF would wrap
// if it were added to an offset in 32 bits, and must still be refused.
TEST_F(AudioClipTest, RejectsMalformedFilesNamingThem) {
    const Bytes data = Samples(mono);
    const struct {
        const char* name;
        Bytes wav;
        const char* problem;
    } cases[] = {
        {"empty file", {}, "not a RIFF/WAVE file"},
        {"RIFF header only", Cut(Riff({}), 4), "not a RIFF/WAVE file"},
        {"other form", Riff({Pcm16(1, 8000), data}, 0, "AVI "), "not a RIFF/WAVE file"},
        {"float samples", Riff({Format(3, 1, 8000, 32, 4), data}), "only 16-bit PCM"},
        {"8-bit PCM", Riff({Format(1, 1, 8000, 8, 1), data}), "only 16-bit PCM"},
        {"extensible format", Riff({Format(0xFFFE, 1, 8000, 16, 2), data}), "only 16-bit PCM"},
        {"three channels", Riff({Format(1, 3, 8000, 16, 6), data}), "only mono or stereo"},
        {"no channels", Riff({Format(1, 0, 8000, 16, 0), data}), "only mono or stereo"},
        {"zero sample rate", Riff({Pcm16(1, 0), data}), "bad sample rate"},
        {"block align off", Riff({Format(1, 2, 8000, 16, 2), data}), "block align"},
        {"short fmt chunk", Riff({Chunk("fmt ", Bytes(14)), data}), "shorter than 16"},
        {"no fmt chunk", Riff({data}), "no \"fmt \" chunk"},
        {"no data chunk", Riff({Pcm16(1, 8000)}), "no \"data\" chunk"},
        {"empty data", Riff({Pcm16(1, 8000), Samples({})}), "sample frames"},
        {"half a stereo frame", Riff({Pcm16(2, 8000), Samples({1, 2, 3})}), "sample frames"},
        {"file cut short", Cut(monoWav, 2), "RIFF size"},
        {"RIFF size too small for WAVE", Riff({}, -2), "RIFF size"},
        {"data size past the end", Riff({Pcm16(1, 8000), Chunk("data", Bytes(4), 6)}), "declares 6 bytes"},
        {"data size at the limit", Riff({Pcm16(1, 8000), Chunk("data", Bytes(4), 0xFFFFFFFF)}), "declares"},
        {"fmt size past the end", Riff({Chunk("fmt ", Bytes(16), 40)}), "declares 40 bytes"},
        {"chunk header cut short", Riff({Pcm16(1, 8000), data, Bytes(3)}), "truncated chunk header"},
        {"RIFF size hides the data", Riff({Pcm16(1, 8000), data}, -static_cast<int>(data.size())),
         "no \"data\" chunk"},
    };
    // A file's are found from its chunks' headers alone.
    const std::filesystem::path file = folder.Path() / "Bad.wav";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(file, c.wav);
        // Both ways in must refuse the same bytes with the same problem, but they name the file
        // differently: FromWav by the name it was given, in quotes, and LoadFile by the path.
        const std::pair<std::string, std::function<void()>> loads[] = {
            {"\"Audio/Bad.wav\"", [&] { AudioClip::FromWav(c.wav, "Audio/Bad.wav"); }},
            {file.string(), [&] { AudioClip::LoadFile(file); }},
        };
        for (const auto& [name, load] : loads) {
            // A load that returns is recorded as a failure and the loop goes on to the next case.
            // An exception of another type is not caught here and ends the test.
            try {
                load();
                ADD_FAILURE() << name << " accepted";
            } catch (const std::runtime_error& error) {
                EXPECT_THAT(error.what(), HasSubstr(name));
                EXPECT_THAT(error.what(), HasSubstr(c.problem));
            }
        }
    }
}

TEST_F(AudioClipTest, LoadsFromAFileOrAResourcePath) {
    WriteFile(folder.Path() / "Sounds/Resources/Audio/Clips/Pop.wav", monoWav);
    // Resource paths are looked up below a Resources folder inside the base folder, so the file
    // written above is reached as "Audio/Clips/Pop", with or without its extension.
    Resources::SetBaseFolder(folder.Path() / "Sounds");

    const auto byPath = AudioClip::Load("Audio/Clips/Pop");
    EXPECT_THAT(byPath->GetSamples(), ElementsAreArray(mono));
    EXPECT_EQ(AudioClip::Load("Audio/Clips/Pop.wav")->GetSamples(), byPath->GetSamples());
    EXPECT_EQ(AudioClip::LoadFile(folder.Path() / "Sounds/Resources/Audio/Clips/Pop.wav")->GetSampleFrames(),
              6u);

    EXPECT_THAT([] { AudioClip::Load("Audio/Clips/Missing"); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("\"Audio/Clips/Missing\"")));
    const auto missing = (folder.Path() / "Missing.wav").string();
    EXPECT_THAT([&] { AudioClip::LoadFile(missing); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr(missing)));
}

// A file's samples are read when first asked for: a file that changed since the load is refused by name.
TEST_F(AudioClipTest, AFilesSamplesAreReadWhenFirstAskedFor) {
    const std::filesystem::path file = folder.Path() / "Pop.wav";
    const struct {
        const char* name;
        // No value means that the file is deleted after the load; a null problem means that the
        // samples must still be readable.
        std::optional<Bytes> laterFile;
        const char* problem;
    } cases[] = {
        {"the same file", monoWav, nullptr},
        {"fewer samples", Riff({Pcm16(1, 22050), Samples({1, 2})}), "changed since it was loaded"},
        {"another rate", Riff({Pcm16(1, 8000), Samples(mono)}), "changed since it was loaded"},
        {"removed", std::nullopt, "not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again for each case, since the case before may have replaced or removed the
        // file.
        WriteFile(file, monoWav);
        const auto clip = AudioClip::LoadFile(file);
        // The frame count is already known from the headers. Nothing may ask for the samples
        // before the file is changed below, or they would be read from the unchanged file.
        EXPECT_EQ(clip->GetSampleFrames(), mono.size());
        if (c.laterFile)
            WriteFile(file, *c.laterFile);
        else
            std::filesystem::remove(file);
        if (!c.problem) {
            EXPECT_THAT(clip->GetSamples(), ElementsAreArray(mono));
            continue;
        }
        // The refusal comes from GetSamples, not from the load. The case with another rate holds
        // the same samples, so comparing the sample count alone would not be enough.
        EXPECT_THAT([&] { clip->GetSamples(); },
                    ::testing::ThrowsMessage<std::runtime_error>(
                        ::testing::AllOf(HasSubstr(file.string()), HasSubstr(c.problem))));
    }
}

// Each case breaks a rule for clips built in code, such as three samples that do not fill whole
// stereo frames. Here the error is std::invalid_argument, whereas a malformed file gives
// std::runtime_error.
TEST_F(AudioClipTest, ConstructorRejectsWhatNoDeviceCanPlay) {
    const struct {
        const char* name;
        int frequency;
        int channels;
        std::vector<int16_t> samples;
    } cases[] = {
        {"no channels", 8000, 0, {1}},
        {"three channels", 8000, 3, {1, 2, 3}},
        {"zero frequency", 0, 1, {1}},
        {"no samples", 8000, 1, {}},
        {"half a stereo frame", 8000, 2, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(AudioClip("clip", c.frequency, c.channels, c.samples), std::invalid_argument);
    }
}

} // namespace
} // namespace Engine
