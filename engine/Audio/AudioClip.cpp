/*
 * Parses 16-bit PCM WAV data into clips, and puts off reading a file's samples until they are
 * asked for. One parser, ReadWav, serves both ways in: it pulls bytes through a ReadAt callback,
 * backed by memory in FromWav and DecodeFile and by pread in LoadFile. ReadChunks finds and bounds
 * the chunks, ReadFormat and CountFrames check what they declare, and only then are samples copied
 * out. A clip made from a file keeps its path, and the first GetSamples parses that file again and
 * compares it with what was loaded.
 */
#include "engine/Audio/AudioClip.h"

#include "engine/Storage/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace Engine {
namespace {

using Bytes = std::span<const std::byte>;

// RIFF is little-endian whatever the machine; callers check the bounds.
uint16_t ReadU16(Bytes bytes, size_t at) {
    // Low byte first: the bytes 0x34 0x12 give 0x1234.
    return static_cast<uint16_t>(std::to_integer<uint16_t>(bytes[at]) |
                                 std::to_integer<uint16_t>(bytes[at + 1]) << 8);
}

uint32_t ReadU32(Bytes bytes, size_t at) {
    return static_cast<uint32_t>(ReadU16(bytes, at)) | static_cast<uint32_t>(ReadU16(bytes, at + 2)) << 16;
}

std::string ReadTag(Bytes bytes, size_t at) {
    std::string tag;
    for (size_t i = at; i < at + 4; ++i)
        tag += std::to_integer<char>(bytes[i]);
    return tag;
}

[[noreturn]] void Fail(const std::string& name, const std::string& problem) {
    throw std::runtime_error("Audio clip \"" + name + "\": " + problem);
}

// Where a chunk's content lies in the file.
struct ChunkPlace {
    size_t at = 0;
    size_t size = 0;
};

struct RiffChunks {
    std::optional<ChunkPlace> format;
    std::optional<ChunkPlace> data;
};

// Bytes of the file by place, within its size: from the whole file held, or read a piece at a time, so a
// clip loaded for its length reads only its chunks' headers.
using ReadAt = std::function<Bytes(size_t at, size_t size)>;

// The first "fmt " and "data" chunks; every declared size is checked against what the file holds.
RiffChunks ReadChunks(size_t fileSize, const ReadAt& read, const std::string& name) {
    // Twelve bytes hold "RIFF", the size and "WAVE"; this check also keeps the fileSize - 8 below
    // from wrapping.
    if (fileSize < 12)
        Fail(name, "not a RIFF/WAVE file");
    const Bytes header = read(0, 12);
    if (ReadTag(header, 0) != "RIFF" || ReadTag(header, 8) != "WAVE")
        Fail(name, "not a RIFF/WAVE file");
    // The declared size leaves out its own eight-byte header but counts the four of "WAVE": a
    // 44-byte file may declare at most 36.
    const uint32_t riffSize = ReadU32(header, 4);
    if (riffSize < 4 || riffSize > fileSize - 8)
        Fail(name, "RIFF size " + std::to_string(riffSize) + " does not fit the file of " +
                       std::to_string(fileSize) + " bytes");
    // Chunks are looked for only up to the declared end; bytes the file has beyond it are ignored.
    const size_t end = size_t{riffSize} + 8;
    RiffChunks chunks;
    // The pad byte of an odd last chunk can carry at one past end, so the loop tests for less, not
    // for equality. Inside the loop at < end holds, so end - at cannot wrap.
    for (size_t at = 12; at < end;) {
        if (end - at < 8)
            Fail(name, "truncated chunk header at byte " + std::to_string(at));
        // The view may lie in a buffer that the next read overwrites, so the tag and size are
        // copied out before anything else is read.
        const Bytes chunkHeader = read(at, 8);
        const std::string tag = ReadTag(chunkHeader, 0);
        const uint32_t size = ReadU32(chunkHeader, 4);
        at += 8;
        // Comparing with the bytes left avoids a sum that could overflow, and it is what makes
        // later reads of the recorded places stay in bounds.
        if (size > end - at)
            Fail(name, "chunk \"" + tag + "\" declares " + std::to_string(size) + " bytes but only " +
                           std::to_string(end - at) + " follow");
        // Other chunks get no slot: their size is checked like the rest, then they are skipped.
        std::optional<ChunkPlace>* slot = tag == "fmt "   ? &chunks.format
                                          : tag == "data" ? &chunks.data
                                                          : nullptr;
        if (slot && !*slot)
            *slot = ChunkPlace{at, size};
        // Chunks are padded to an even size; a missing pad after the last one is harmless.
        at += size + (size & 1u);
    }
    if (!chunks.format)
        Fail(name, "no \"fmt \" chunk");
    if (!chunks.data)
        Fail(name, "no \"data\" chunk");
    return chunks;
}

struct PcmFormat {
    int frequency;
    int channels;
};

PcmFormat ReadFormat(Bytes format, const std::string& name) {
    // A longer chunk is accepted, and whatever follows the first 16 bytes is not looked at.
    if (format.size() < 16)
        Fail(name, "\"fmt \" chunk of " + std::to_string(format.size()) + " bytes is shorter than 16");
    const uint16_t tag = ReadU16(format, 0);
    const uint16_t channels = ReadU16(format, 2);
    const uint32_t frequency = ReadU32(format, 4);
    const uint16_t blockAlign = ReadU16(format, 12);
    const uint16_t bits = ReadU16(format, 14);
    if (tag != 1 || bits != 16)
        Fail(name, "unsupported format " + std::to_string(tag) + " with " + std::to_string(bits) +
                       " bits: only 16-bit PCM");
    if (channels != 1 && channels != 2)
        Fail(name, "unsupported channel count " + std::to_string(channels) + ": only mono or stereo");
    // The rate is kept as an int, so anything above its maximum is refused before the cast.
    if (frequency == 0 || frequency > static_cast<uint32_t>(std::numeric_limits<int>::max()))
        Fail(name, "bad sample rate " + std::to_string(frequency));
    if (blockAlign != channels * 2)
        Fail(name, "block align " + std::to_string(blockAlign) + " does not match " +
                       std::to_string(channels) + " channels of 16 bits");
    return {static_cast<int>(frequency), channels};
}

// The data's sample frames; throws unless they are whole and there is at least one.
size_t CountFrames(size_t dataSize, const PcmFormat& format, const std::string& name) {
    // Two bytes per channel: 400 bytes of stereo are 100 frames, while 402 leave a remainder of 2
    // and are refused.
    const size_t frameBytes = static_cast<size_t>(format.channels) * 2;
    if (dataSize == 0 || dataSize % frameBytes != 0)
        Fail(name, "data of " + std::to_string(dataSize) + " bytes is not a whole, non-zero number of " +
                       std::to_string(frameBytes) + "-byte sample frames");
    return dataSize / frameBytes;
}

// Keeps the file's order, so stereo stays interleaved. The size is even by now, since CountFrames
// accepts only whole frames.
std::vector<int16_t> ReadSamples(Bytes data) {
    std::vector<int16_t> samples(data.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(ReadU16(data, 2 * i));
    return samples;
}

// A checked WAV file: its format, its frames, and where its samples lie.
struct Wav {
    PcmFormat format;
    size_t frames;
    ChunkPlace data;
};

Wav ReadWav(size_t fileSize, const ReadAt& read, const std::string& name) {
    const RiffChunks chunks = ReadChunks(fileSize, read, name);
    // ReadFormat finishes with the view before anything reads again. For the data chunk only the
    // size is needed, so no samples are read here.
    const PcmFormat format = ReadFormat(read(chunks.format->at, chunks.format->size), name);
    return {format, CountFrames(chunks.data->size, format, name), *chunks.data};
}

Wav ReadWav(Bytes bytes, const std::string& name) {
    // subspan checks nothing itself; the places asked for were bounded by ReadChunks.
    return ReadWav(
        bytes.size(), [bytes](size_t at, size_t size) { return bytes.subspan(at, size); }, name);
}

Bytes DataOf(Bytes bytes, const Wav& wav) {
    return bytes.subspan(wav.data.at, wav.data.size);
}

std::vector<std::byte> ReadWholeFile(const std::filesystem::path& file) {
    // Opened at its end, so that tellg gives the file's size.
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    if (!stream.is_open())
        Fail(file.string(), "file not found or not readable");
    const std::streamoff size = stream.tellg();
    if (size < 0)
        Fail(file.string(), "read failed");
    std::vector<std::byte> bytes(static_cast<size_t>(size));
    stream.seekg(0);
    stream.read(reinterpret_cast<char*>(bytes.data()), size);
    if (stream.gcount() != size)
        Fail(file.string(), "read failed");
    return bytes;
}

// The file checked as a whole one is, reading only the chunks' headers and the format, each where it lies.
Wav ReadWavHeaders(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0) {
        if (descriptor >= 0)
            ::close(descriptor);
        Fail(file.string(), "file not found or not readable");
    }
    std::vector<std::byte> piece;
    const auto read = [&](size_t at, size_t length) {
        // One buffer serves every read, so a returned view holds only until the next call.
        piece.resize(length);
        // A short read counts as a failure too, as when the file shrinks after its size was taken.
        if (::pread(descriptor, piece.data(), length, static_cast<off_t>(at)) != static_cast<ssize_t>(length))
            Fail(file.string(), "read failed");
        return Bytes(piece);
    };
    // Both a malformed file and a failed read leave by exception, and the descriptor has to be
    // closed on that way out as well.
    try {
        Wav wav = ReadWav(static_cast<size_t>(status.st_size), read, file.string());
        ::close(descriptor);
        return wav;
    } catch (...) {
        ::close(descriptor);
        throw;
    }
}

} // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples)
    : _name(std::move(name)), _frequency(frequency), _channels(channels), _samples(std::move(samples)) {
    // The messages use _name because the name parameter has already been moved from.
    if (_channels != 1 && _channels != 2)
        throw std::invalid_argument("Audio clip \"" + _name + "\" needs 1 or 2 channels");
    if (_frequency <= 0)
        throw std::invalid_argument("Audio clip \"" + _name + "\" needs a positive frequency");
    if (_samples.empty() || _samples.size() % static_cast<size_t>(_channels) != 0)
        throw std::invalid_argument("Audio clip \"" + _name + "\" needs whole, non-zero sample frames");
    // Divided only after the checks, so _channels is 1 or 2: 6 samples in stereo are 3 frames.
    _frames = _samples.size() / static_cast<size_t>(_channels);
}

// Takes values that ReadWavHeaders has already checked. _name is declared before _file, so the
// path is turned into text before it is moved away.
AudioClip::AudioClip(std::filesystem::path file, int frequency, int channels, size_t frames)
    : _name(file.string()), _frequency(frequency), _channels(channels), _frames(frames),
      _file(std::move(file)) {}

std::shared_ptr<const AudioClip> AudioClip::FromWav(Bytes bytes, std::string name) {
    const Wav wav = ReadWav(bytes, name);
    return std::make_shared<const AudioClip>(std::move(name), wav.format.frequency, wav.format.channels,
                                             ReadSamples(DataOf(bytes, wav)));
}

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    const Wav wav = ReadWavHeaders(file);
    // make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(file, wav.format.frequency, wav.format.channels, wav.frames));
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourcePath) {
    const auto file = Resources::FindFile(resourcePath, {"", ".wav"});
    if (!file)
        throw std::runtime_error("Audio clip resource not found: \"" + std::string(resourcePath) + "\"");
    return LoadFile(*file);
}

const std::vector<int16_t>& AudioClip::GetSamples() const {
    // Threads that ask at the same time wait for one decode. If it throws, the flag stays unset
    // and the next call tries again. Once filled, _samples is not assigned again, so the returned
    // reference holds as long as the clip.
    if (!_file.empty())
        std::call_once(_decoded, [this] { _samples = DecodeFile(); });
    return _samples;
}

// The file is read again and checked as at load, so a file changed since decodes as it is now or not at all.
std::vector<int16_t> AudioClip::DecodeFile() const {
    const std::vector<std::byte> bytes = ReadWholeFile(_file);
    const Wav wav = ReadWav(bytes, _name);
    // Length and format may already have been handed out, so samples that no longer fit them are
    // refused.
    if (wav.format.frequency != _frequency || wav.format.channels != _channels || wav.frames != _frames)
        Fail(_name, "changed since it was loaded");
    return ReadSamples(DataOf(bytes, wav));
}

} // namespace Engine
