#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace SoundGen {

// The smallest canonical WAV file: a RIFF header, a 16-byte "fmt " chunk and the data.
class WavWriter {
public:
    static std::vector<std::byte> EncodeMono16(const std::vector<int16_t>& samples, int sampleRate);
};

} // namespace SoundGen
