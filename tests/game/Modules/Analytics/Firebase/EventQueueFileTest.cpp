/*
 * Checks that a list of pending events survives the trip through bytes and disk, and that damaged
 * input is refused with an exception instead of giving back part of a list. Serialize and Parse
 * are tried in memory with round trips, cut or altered bytes and crafted headers; WriteAtomically,
 * ReadFile and MoveAside are tried on real files. Those files lie in a temporary folder owned by
 * the fixture.
 */
#include "Modules/Analytics/Firebase/EventQueueFile.h"

#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>

using Modules::Analytics::Firebase::EventQueueFile;
using Modules::Analytics::Firebase::PendingEvent;
using ::testing::HasSubstr;

namespace {

// Covers both ends of the int64 range, the smallest subnormal double, an infinity, multi-byte text
// and lengths of 0, 300 and 70000. The text with a zero byte needs its length of 3, since a string
// built from the bare literal would stop at the zero.
std::deque<PendingEvent> EveryKindOfValue() {
    return {
        {"level_start",
         {{"max", std::numeric_limits<int64_t>::max()},
          {"min", std::numeric_limits<int64_t>::min()},
          {"half", 0.5},
          {"tiny", std::numeric_limits<double>::denorm_min()},
          {"infinite", -std::numeric_limits<double>::infinity()},
          {"text", std::string("Grüße, 水, 🌸")},
          {"empty", std::string()},
          {"zero byte", std::string("a\0b", 3)}}},
        {"no_parameters", {}},
        {std::string(300, 'n'), {{"long", std::string(70000, 'x')}}},
    };
}

} // namespace

class EventQueueFileTest : public ::testing::Test {
protected:
    TempDir folder;
    // Built from folder, so it must stay declared after it: members are initialised in order of
    // declaration.
    std::filesystem::path path = folder.Path() / "queue";
};

TEST_F(EventQueueFileTest, ReadingGivesBackExactlyTheListWritten) {
    for (const auto& events : {std::deque<PendingEvent>{}, EveryKindOfValue()}) {
        const std::string bytes = EventQueueFile::Serialize(events);
        EXPECT_EQ(EventQueueFile::Parse(bytes), events);
        EXPECT_EQ(EventQueueFile::Serialize(EventQueueFile::Parse(bytes)), bytes);
    }
    // -0.0 equals 0.0; the bits must come back too.
    const auto negativeZero = EventQueueFile::Parse(EventQueueFile::Serialize({{"e", {{"z", -0.0}}}}));
    EXPECT_TRUE(std::signbit(std::get<double>(negativeZero.at(0).parameters.at(0).value)));
}

TEST_F(EventQueueFileTest, EveryTruncationAndEveryChangedByteIsRefused) {
    const std::string bytes =
        EventQueueFile::Serialize({{"level_start", {{"level_index", std::string("3")}}}});
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(EventQueueFile::Parse(bytes.substr(0, size)), std::runtime_error) << size;
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x20);
        EXPECT_THROW(EventQueueFile::Parse(changed), std::runtime_error) << at;
    }
}

TEST_F(EventQueueFileTest, ForeignContentIsRefusedWithItsReason) {
    // Well sealed yet lying: the checksum guards against tearing, not against a file made to mislead.
    const auto sealed = [](std::string body) {
        // 64-bit FNV-1a over the body. The cast to uint8_t matters where char is signed: 0xff
        // would otherwise widen with its upper bits set and spoil the hash.
        uint64_t hash = 0xcbf29ce484222325ULL;
        for (const char byte : body)
            hash = (hash ^ static_cast<uint8_t>(byte)) * 0x100000001b3ULL;
        // The lowest byte goes first, so a 12-byte body becomes 20 bytes.
        for (int i = 0; i < 8; ++i)
            body.push_back(static_cast<char>((hash >> (8 * i)) & 0xff));
        return body;
    };
    // Lengths are given because the bodies hold zero bytes. Mark, version and count take four
    // bytes each; the 20-byte body then claims a length of 0x7fffffff with just four bytes behind
    // it, and the 13-byte one announces no entries yet carries a '!'.
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"", "not a queue file"},
        {"{\"events\": []}", "not a queue file"},
        {sealed(std::string("WBAQ\x02\0\0\0\0\0\0\0", 12)), "version 2"},
        {sealed(std::string("WBAQ\x01\0\0\0\xff\xff\xff\xff", 12)), "count larger than its content"},
        {sealed(std::string("WBAQ\x01\0\0\0\x01\0\0\0\xff\xff\xff\x7fpppp", 20)), "ends early"},
        {sealed(std::string("WBAQ\x01\0\0\0\0\0\0\0!", 13)), "bytes after its last entry"},
    };
    for (const auto& [bytes, reason] : cases) {
        try {
            EventQueueFile::Parse(bytes);
            ADD_FAILURE() << "accepted: " << reason;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(reason));
        }
    }
}

TEST_F(EventQueueFileTest, AnAtomicWriteReplacesTheFileAndLeavesNoTemporaryFile) {
    EventQueueFile::WriteAtomically(path, "old");
    EventQueueFile::WriteAtomically(path, "new");

    EXPECT_EQ(EventQueueFile::ReadFile(path), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    EXPECT_THROW(EventQueueFile::WriteAtomically(folder.Path() / "no folder" / "queue", "x"),
                 std::runtime_error);
    EXPECT_THROW(EventQueueFile::ReadFile(folder.Path() / "missing"), std::runtime_error);
}

TEST_F(EventQueueFileTest, ReadingAFileGivesBackEveryByteWhateverItsSize) {
    for (const size_t size :
         {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{100000}}) {
        std::string bytes(size, '\0');
        // As 7 and 256 share no factor, the pattern runs through all 256 byte values before it
        // repeats, zero and line ends included.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7);
        EventQueueFile::WriteAtomically(path, bytes);
        EXPECT_EQ(EventQueueFile::ReadFile(path), bytes) << size << " bytes";
    }
}

TEST_F(EventQueueFileTest, AnUnreadableFileIsMovedToAFreeNameBesideIt) {
    EventQueueFile::WriteAtomically(path, "first");
    const auto firstAside = EventQueueFile::MoveAside(path);
    EventQueueFile::WriteAtomically(path, "second");
    // The name taken by the first move is occupied now, so this one has to pick another or "first"
    // would be lost.
    const auto secondAside = EventQueueFile::MoveAside(path);

    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_NE(firstAside, secondAside);
    EXPECT_EQ(EventQueueFile::ReadFile(firstAside), "first");
    EXPECT_EQ(EventQueueFile::ReadFile(secondAside), "second");
}
