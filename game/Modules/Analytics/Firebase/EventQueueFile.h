#pragma once

#include "Modules/Analytics/Firebase/PendingEvent.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace Modules::Analytics::Firebase {

// The queue file's format: "WBAQ", a version, the entries (length-prefixed texts, integers and doubles
// as their exact 8 bytes, little-endian) and a checksum over all of it, so a torn or foreign file is
// refused whole instead of read in part.
class EventQueueFile {
public:
    static constexpr uint32_t VERSION = 1;

    static std::string Serialize(const std::deque<PendingEvent>& events);
    // Throws std::runtime_error saying what is wrong for anything Serialize did not write.
    static std::deque<PendingEvent> Parse(std::string_view bytes);
    // FNV-1a over the bytes; a file ends with the one over everything before it, little-endian.
    static uint64_t Checksum(std::string_view bytes);

    // Throws std::runtime_error (with the system's reason) when the file cannot be opened or read.
    static std::string ReadFile(const std::filesystem::path& path);
    // Writes a temporary file beside it, flushes it to disk, then renames it over the file: a crash at
    // any moment leaves either the old file or the new one. Throws std::runtime_error on failure.
    static void WriteAtomically(const std::filesystem::path& path, std::string_view bytes);
    // Renames an unreadable file to a free name beside it and returns that name.
    static std::filesystem::path MoveAside(const std::filesystem::path& path);
};

} // namespace Modules::Analytics::Firebase
