/*
 * Turns a queue of pending events into one binary block and back, and moves such blocks to and
 * from disk with POSIX calls. The block holds the magic, version and event count, then each
 * event's name, parameter count and parameters, and last a checksum over all of it. Serialize and
 * Parse mirror each other field by field, so a layout change must be made in both and in
 * SerializedSize, with a new VERSION. Failures are thrown to the caller.
 */
#include "Modules/Analytics/Firebase/EventQueueFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace Modules::Analytics::Firebase {
namespace {

using Sdk::Firebase::Parameter;

constexpr std::string_view MAGIC = "WBAQ";
// The size of the U64 that Serialize appends last.
constexpr size_t CHECKSUM_SIZE = 8;
// These numbers are stored in files, so existing ones must keep their meaning.
enum class Kind : uint8_t { Integer = 0, Double = 1, Text = 2 };

// memcpy rather than bit_cast: the web toolchain's library lacks it.
uint64_t DoubleBits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double BitsDouble(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

class Writer {
public:
    void U8(uint8_t value) { _bytes.push_back(static_cast<char>(value)); }
    void U32(uint32_t value) { Little(value, 4); }
    void U64(uint64_t value) { Little(value, 8); }
    void Text(const std::string& text) {
        // The length in bytes goes first and no terminator follows, so a text may itself contain
        // zero bytes.
        U32(static_cast<uint32_t>(text.size()));
        _bytes += text;
    }
    void Raw(std::string_view bytes) { _bytes += bytes; }
    void Reserve(size_t size) { _bytes.reserve(size); }
    std::string& Bytes() { return _bytes; }

private:
    void Little(uint64_t value, int size) {
        char bytes[8];
        // Lowest byte first whatever the host's byte order: 258 as a U32 becomes 02 01 00 00.
        for (int i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((value >> (8 * i)) & 0xff);
        _bytes.append(bytes, static_cast<size_t>(size));
    }
    std::string _bytes;
};

// Every read checks what is left first, so no length in a file can send it past the end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}
    uint8_t U8() { return static_cast<uint8_t>(Take(1)[0]); }
    uint32_t U32() { return static_cast<uint32_t>(Little(4)); }
    uint64_t U64() { return Little(8); }
    std::string Text() {
        const uint32_t size = U32();
        return std::string(Take(size));
    }
    std::string_view Take(size_t size) {
        // _at never passes the end, so the subtraction cannot wrap, whereas adding a huge size to
        // _at could.
        if (size > _bytes.size() - _at)
            throw std::runtime_error("the queue file ends early");
        const std::string_view part = _bytes.substr(_at, size);
        _at += size;
        return part;
    }
    // Every entry takes at least this many bytes, so a count beyond what is left is refused before any
    // memory is reserved for it.
    void CheckCount(uint32_t count, size_t minimumEach) const {
        // Dividing avoids the overflow that count times minimumEach could have. With 20 bytes left
        // and 8 for each entry, a count of 2 passes and 3 is refused.
        if (count > (_bytes.size() - _at) / minimumEach)
            throw std::runtime_error("the queue file holds a count larger than its content");
    }
    bool AtEnd() const { return _at == _bytes.size(); }

private:
    uint64_t Little(int size) {
        const std::string_view part = Take(static_cast<size_t>(size));
        uint64_t value = 0;
        // Goes from the last byte down, so the highest is shifted in first: 02 01 00 00 gives 0,
        // 0, 1 and then 258.
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | static_cast<uint8_t>(part[static_cast<size_t>(i)]);
        return value;
    }
    std::string_view _bytes;
    size_t _at = 0;
};

void WriteParameter(Writer& writer, const Parameter& parameter) {
    writer.Text(parameter.name);
    if (const auto* integer = std::get_if<int64_t>(&parameter.value)) {
        writer.U8(static_cast<uint8_t>(Kind::Integer));
        // The cast keeps the bit pattern, so a negative number comes back unchanged through the
        // opposite cast in ReadParameter.
        writer.U64(static_cast<uint64_t>(*integer));
    } else if (const auto* number = std::get_if<double>(&parameter.value)) {
        writer.U8(static_cast<uint8_t>(Kind::Double));
        writer.U64(DoubleBits(*number));
    } else {
        writer.U8(static_cast<uint8_t>(Kind::Text));
        writer.Text(std::get<std::string>(parameter.value));
    }
}

Parameter ReadParameter(Reader& reader) {
    // The name is read here, ahead of the kind byte, as WriteParameter wrote them. The zero only
    // holds the place until the kind selects the value.
    Parameter parameter{reader.Text(), int64_t{0}};
    switch (static_cast<Kind>(reader.U8())) {
    case Kind::Integer:
        parameter.value = static_cast<int64_t>(reader.U64());
        break;
    case Kind::Double:
        parameter.value = BitsDouble(reader.U64());
        break;
    case Kind::Text:
        parameter.value = reader.Text();
        break;
    // The byte comes from the file and may be any value; 3, for instance, matches no enumerator
    // and ends here.
    default:
        throw std::runtime_error("the queue file holds a parameter of an unknown kind");
    }
    return parameter;
}

// Reads errno, so it must be called before another system call can change it.
std::runtime_error SystemError(const std::string& what, const std::filesystem::path& path) {
    return std::runtime_error(what + " " + path.string() + ": " + std::strerror(errno));
}

void WriteAll(int descriptor, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        // One call may take only part of the bytes; the rest goes out in the next round.
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure too, or the loop could spin without progress.
        if (written <= 0)
            throw SystemError("cannot write", path);
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

// To the end of the file, however much it grew since it was opened.
void ReadAll(int descriptor, std::string& bytes, const std::filesystem::path& path) {
    constexpr size_t MINIMUM_BLOCK = 4096;
    for (;;) {
        const size_t have = bytes.size();
        // Uses up the reserved capacity before growing. For a 1000-byte file with 1001 bytes
        // reserved, the first read gets 1000 and the second asks for the one spare byte, gets 0
        // and ends the loop.
        bytes.resize(bytes.capacity() > have ? bytes.capacity() : have + MINIMUM_BLOCK);
        const ssize_t got = ::read(descriptor, bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) {
            // Takes back the bytes just added, which would otherwise count as file content on the
            // retry.
            bytes.resize(have);
            continue;
        }
        if (got < 0)
            throw SystemError("cannot read", path);
        bytes.resize(have + static_cast<size_t>(got));
        if (got == 0)
            return;
    }
}

// The rename is only durable once the folder's entry is on disk too.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    // Not reported as an error: the renamed file is already in place by now.
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

// One allocation for the whole file: a save runs on the main thread.
size_t SerializedSize(const std::deque<PendingEvent>& events) {
    // Adds up the same fields that Serialize writes. One event "ab" with an integer parameter "n"
    // takes 20 bytes for the frame, 10 for the event and 14 for the parameter, 44 in all.
    size_t size = MAGIC.size() + 4 + 4 + CHECKSUM_SIZE;
    for (const PendingEvent& event : events) {
        size += 4 + event.name.size() + 4;
        for (const Parameter& parameter : event.parameters) {
            const auto* text = std::get_if<std::string>(&parameter.value);
            size += 4 + parameter.name.size() + 1 + (text ? 4 + text->size() : 8);
        }
    }
    return size;
}

uint64_t EventQueueFile::Checksum(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char byte : bytes)
        hash = (hash ^ static_cast<uint8_t>(byte)) * 0x100000001b3ULL;
    return hash;
}

std::string EventQueueFile::Serialize(const std::deque<PendingEvent>& events) {
    Writer writer;
    writer.Reserve(SerializedSize(events));
    writer.Raw(MAGIC);
    writer.U32(VERSION);
    writer.U32(static_cast<uint32_t>(events.size()));
    for (const PendingEvent& event : events) {
        writer.Text(event.name);
        writer.U32(static_cast<uint32_t>(event.parameters.size()));
        for (const Parameter& parameter : event.parameters)
            WriteParameter(writer, parameter);
    }
    // The argument is computed before U64 appends to the buffer, so the checksum covers everything
    // from the magic on but not itself.
    writer.U64(Checksum(writer.Bytes()));
    // Bytes() returns a reference, so without the move the whole buffer would be copied.
    return std::move(writer.Bytes());
}

std::deque<PendingEvent> EventQueueFile::Parse(std::string_view bytes) {
    // The length check also keeps the subtraction below from wrapping on a file shorter than the
    // checksum.
    if (bytes.size() < MAGIC.size() + CHECKSUM_SIZE || bytes.substr(0, MAGIC.size()) != MAGIC)
        throw std::runtime_error("not a queue file");
    const std::string_view body = bytes.substr(0, bytes.size() - CHECKSUM_SIZE);
    // Compared before any count or length in the body is used, so a damaged file is reported as
    // such and not as a strange entry.
    if (Reader(bytes.substr(body.size())).U64() != Checksum(body))
        throw std::runtime_error("the queue file is damaged (checksum mismatch)");
    Reader reader(body.substr(MAGIC.size()));
    const uint32_t version = reader.U32();
    // Checked before the events are read, because their layout depends on it.
    if (version != VERSION)
        throw std::runtime_error("the queue file has version " + std::to_string(version) + ", not " +
                                 std::to_string(VERSION));
    std::deque<PendingEvent> events;
    const uint32_t count = reader.U32();
    // An event without name or parameters still takes 8 bytes: two 4-byte lengths.
    reader.CheckCount(count, 8);
    for (uint32_t i = 0; i < count; ++i) {
        PendingEvent event{reader.Text(), {}};
        const uint32_t parameterCount = reader.U32();
        // Counts the 4-byte name length and the kind byte; the value after them only adds to that,
        // so no valid count is refused.
        reader.CheckCount(parameterCount, 5);
        event.parameters.reserve(parameterCount);
        for (uint32_t p = 0; p < parameterCount; ++p)
            event.parameters.push_back(ReadParameter(reader));
        events.push_back(std::move(event));
    }
    // The counts must account for the body exactly.
    if (!reader.AtEnd())
        throw std::runtime_error("the queue file has bytes after its last entry");
    return events;
}

// Read in blocks of the size the file had when opened: it is read at every start, and a character at a time
// through a stream buffer took longer than parsing it.
std::string EventQueueFile::ReadFile(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw SystemError("cannot open", path);
    std::string bytes;
    struct stat status {};
    // The size only guides the reservation. If it is unknown or zero, ReadAll grows the buffer
    // itself.
    if (::fstat(descriptor, &status) == 0 && status.st_size > 0)
        bytes.reserve(static_cast<size_t>(status.st_size) + 1); // the byte over tells the end without growing
    try {
        ReadAll(descriptor, bytes, path);
    } catch (...) {
        ::close(descriptor);
        // The descriptor is a plain int that nothing closes by itself, so both ways out must do
        // it.
        throw;
    }
    ::close(descriptor);
    return bytes;
}

void EventQueueFile::WriteAtomically(const std::filesystem::path& path, std::string_view bytes) {
    // A sibling in the same folder, so the rename stays within one file system and readers find
    // either the old file or the new one.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // Truncating discards what an interrupted save may have left under this name; mode 0600 keeps
    // a newly created file to its owner.
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw SystemError("cannot create", temporary);
    try {
        WriteAll(descriptor, bytes, temporary);
        // Flushed before the rename, or a power cut could leave the final name on incomplete
        // content.
        if (::fsync(descriptor) != 0)
            throw SystemError("cannot flush", temporary);
    } catch (...) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        throw;
    }
    ::close(descriptor);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // Built before the unlink, which may overwrite errno.
        const std::runtime_error error = SystemError("cannot replace", path);
        ::unlink(temporary.c_str());
        throw error;
    }
    SyncFolder(path.parent_path());
}

std::filesystem::path EventQueueFile::MoveAside(const std::filesystem::path& path) {
    // Takes the first free number, so files set aside earlier are kept: with number 1 taken, the
    // file gets .unreadable-2.
    for (int attempt = 1;; ++attempt) {
        std::filesystem::path aside = path;
        aside += ".unreadable-" + std::to_string(attempt);
        if (std::filesystem::exists(aside))
            continue;
        std::filesystem::rename(path, aside);
        return aside;
    }
}

} // namespace Modules::Analytics::Firebase
