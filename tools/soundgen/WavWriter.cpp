/*
 * Turns 16-bit samples into a complete mono WAV file in memory: a size check, 44 header bytes in
 * fixed order, then the samples, appended to one buffer by small helpers.
 */
#include "WavWriter.h"

#include <stdexcept>
#include <string_view>

namespace SoundGen {
namespace {

void PutU16(std::vector<std::byte>& out, uint32_t value) {
    out.push_back(static_cast<std::byte>(value & 0xFFu));
    out.push_back(static_cast<std::byte>(value >> 8 & 0xFFu));
}

// Low half first gives little-endian order on any host: 88200 (0x00015888) becomes 88 58 01 00.
void PutU32(std::vector<std::byte>& out, uint32_t value) {
    PutU16(out, value & 0xFFFFu);
    PutU16(out, value >> 16);
}

void PutTag(std::vector<std::byte>& out, std::string_view tag) {
    for (const char c : tag)
        out.push_back(static_cast<std::byte>(c));
}

} // namespace

std::vector<std::byte> WavWriter::EncodeMono16(const std::vector<int16_t>& samples, int sampleRate) {
    constexpr uint32_t BLOCK_ALIGN = 2;
    // Keeps 36 + dataBytes, written below as the RIFF size, within 32 bits.
    if (samples.size() > (UINT32_MAX - 36) / BLOCK_ALIGN)
        throw std::length_error("too many samples for a WAV file");
    const auto dataBytes = static_cast<uint32_t>(samples.size() * BLOCK_ALIGN);
    std::vector<std::byte> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts the bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data chunk's
    // header, then the samples.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, static_cast<uint32_t>(sampleRate));
    PutU32(out, static_cast<uint32_t>(sampleRate) * BLOCK_ALIGN);
    PutU16(out, BLOCK_ALIGN);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const int16_t sample : samples)
        PutU16(out, static_cast<uint16_t>(sample));
    return out;
}

} // namespace SoundGen
