// Writes a queue file through the queued service's own writer, as the queue file fuzzer's first input:
//   queue_file_seed FILE
#include "Modules/Analytics/Firebase/EventQueueFile.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    using Modules::Analytics::Firebase::EventQueueFile;
    using Modules::Analytics::Firebase::PendingEvent;
    if (argc != 2) {
        std::fputs("usage: queue_file_seed FILE\n", stderr);
        return 2;
    }
    // One event of each shape: none, and each kind of parameter.
    const std::deque<PendingEvent> events{
        {"app_open", {}},
        {"level_start", {{"level", int64_t{3}}, {"ab_values", std::string("WaterFillSpeed:1")}}},
        {"level_end", {{"duration", 41.25}, {"result", std::string("win")}, {"moves", int64_t{-1}}}},
    };
    try {
        EventQueueFile::WriteAtomically(argv[1], EventQueueFile::Serialize(events));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "queue_file_seed: %s\n", error.what());
        return 1;
    }
    return 0;
}
