#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A sound: interleaved 16-bit samples, mono or stereo. Shared by every source that plays it. A clip loaded
// from a file is checked at load from its chunks' headers, as a whole file would be, and its samples are
// read only when a device first asks for them, so a run that plays silently (headless) never reads them.
class AudioClip {
public:
    // Throws std::invalid_argument unless there are 1 or 2 channels, a positive frequency and at least
    // one whole sample frame.
    AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples);

    // A 16-bit PCM WAV file; throws std::runtime_error naming the file when it is missing or malformed.
    static std::shared_ptr<const AudioClip> LoadFile(const std::filesystem::path& file);
    // A WAV resource by path without extension; throws std::runtime_error naming the path if missing.
    static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);
    // WAV bytes; errors name the clip.
    static std::shared_ptr<const AudioClip> FromWav(std::span<const std::byte> bytes, std::string name);

    const std::string& GetName() const { return _name; }
    int GetFrequency() const { return _frequency; }
    int GetChannels() const { return _channels; }
    // Samples per channel.
    size_t GetSampleFrames() const { return _frames; }
    // Seconds at pitch 1.
    double GetLengthExact() const { return static_cast<double>(GetSampleFrames()) / _frequency; }
    float GetLength() const { return static_cast<float>(GetLengthExact()); }
    // Decodes a file's clip on the first call; throws std::runtime_error naming the file when it can no
    // longer be read as it was at load.
    const std::vector<int16_t>& GetSamples() const;

private:
    AudioClip(std::filesystem::path file, int frequency, int channels, size_t frames);
    std::vector<int16_t> DecodeFile() const;

    std::string _name;
    int _frequency;
    int _channels;
    size_t _frames = 0;
    // Where the samples are still to be read from; empty when they were given.
    std::filesystem::path _file;
    mutable std::once_flag _decoded;
    mutable std::vector<int16_t> _samples;
};

} // namespace Engine
