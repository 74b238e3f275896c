#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace Engine {

// The loaded libraries' relocation tables, which the loader reads once, when it maps a library, and never
// again. Mesa's software rasteriser pulls in LLVM, whose table alone is 9 MB: a tenth of a picture's peak.
class RelocationTables {
public:
    // The whole pages of every loaded library's table that lie in a read-only segment of a library the loader
    // did not have to write into; none where the system has no such tables.
    static std::vector<std::span<const std::byte>> Pages();
    // Gives back the memory of those pages. They stay in the file's cache and read back unchanged should
    // anything touch them again. Answers the bytes given back.
    static size_t Release();
};

} // namespace Engine
