// The analytics queue file, as the queued service reads it at start.
#include "FuzzInput.h"

#include "Modules/Analytics/Firebase/EventQueueFile.h"

#include <string>

namespace {

using Modules::Analytics::Firebase::EventQueueFile;

constexpr size_t CHECKSUM_SIZE = 8;

// The input with its last 8 bytes replaced by the checksum of the rest, so mutations reach the entries
// instead of stopping at a checksum the fuzzer cannot guess.
std::string Sealed(std::string_view bytes) {
    std::string sealed(bytes);
    if (sealed.size() < CHECKSUM_SIZE)
        return sealed;
    const size_t body = sealed.size() - CHECKSUM_SIZE;
    const uint64_t checksum = EventQueueFile::Checksum(std::string_view(sealed).substr(0, body));
    for (size_t i = 0; i < CHECKSUM_SIZE; ++i)
        sealed[body + i] = static_cast<char>((checksum >> (8 * i)) & 0xff);
    return sealed;
}

// A file the reader takes is one the writer writes: reading it loses nothing and adds nothing.
void ReadAndExpectWrittenBack(std::string_view bytes) {
    const auto events = Fuzz::ReadOrRefuse([&] { return EventQueueFile::Parse(bytes); });
    if (events)
        Fuzz::Expect(EventQueueFile::Serialize(*events) == bytes,
                     "a read queue file writes back byte for byte");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = Fuzz::AsText(data, size);
    ReadAndExpectWrittenBack(bytes);
    ReadAndExpectWrittenBack(Sealed(bytes));
    return 0;
}
