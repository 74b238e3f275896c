/*
 * Walks the program headers of each loaded library and picks out the whole pages of its relocation
 * table, if the table lies in a read-only segment and the loader made no text relocations. Release
 * asks Pages for the ranges anew on each call and hands them back to the system one by one, so
 * nothing is remembered between calls. Outside Linux, and in a browser build, both answer with
 * nothing.
 */
#include "engine/Platform/RelocationTables.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>

namespace Engine {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

// A size of zero means the library has no such table, and AddTablePages then skips it.
struct LoadedRelocationTable {
    uintptr_t start = 0;
    uintptr_t size = 0;
    // The loader wrote into the library's read-only pages, which are the library's own copies now.
    bool textRelocated = false;
};

// The loader may have moved the dynamic section's addresses by the library's base already.
uintptr_t RelocatedAddress(const dl_phdr_info& library, ElfW(Addr) address) {
    // With the library at 0x7000, an address of 0x200 becomes 0x7200, while 0x7200 is taken as
    // moved already and stays.
    return address >= library.dlpi_addr ? address : library.dlpi_addr + address;
}

LoadedRelocationTable RelocationTableOf(const dl_phdr_info& library) {
    LoadedRelocationTable table;
    for (ElfW(Half) i = 0; i < library.dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = library.dlpi_phdr[i];
        if (segment.p_type != PT_DYNAMIC)
            continue;
        // The dynamic section carries no count; its DT_NULL entry ends the walk. The tags may come
        // in any order, so the table is judged only after all are read.
        for (auto* entry = reinterpret_cast<const ElfW(Dyn)*>(library.dlpi_addr + segment.p_vaddr);
             entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_RELA)
                table.start = RelocatedAddress(library, entry->d_un.d_ptr);
            else if (entry->d_tag == DT_RELASZ)
                table.size = entry->d_un.d_val;
            else if (entry->d_tag == DT_TEXTREL ||
                     (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL)))
                table.textRelocated = true;
        }
    }
    return table;
}

bool InReadOnlySegment(const dl_phdr_info& library, uintptr_t start, uintptr_t end) {
    for (ElfW(Half) i = 0; i < library.dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = library.dlpi_phdr[i];
        const uintptr_t segmentStart = library.dlpi_addr + segment.p_vaddr;
        // The end is measured by p_filesz, not the size in memory, because only bytes that come
        // from the file can be read back from it.
        if (segment.p_type == PT_LOAD && (segment.p_flags & PF_W) == 0 && start >= segmentStart &&
            end <= segmentStart + segment.p_filesz)
            return true;
    }
    return false;
}

int AddTablePages(dl_phdr_info* library, size_t, void* pages) {
    const LoadedRelocationTable table = RelocationTableOf(*library);
    if (table.size == 0 || table.textRelocated ||
        !InReadOnlySegment(*library, table.start, table.start + table.size))
        return 0;
    const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    // The start rounds up and the end down, so a page shared with neighbouring data is left out.
    // With 4096-byte pages, a table of 10000 bytes at 5000 gives 8192 to 12288. A table that fills
    // no whole page gives end <= start and adds nothing.
    const uintptr_t start = (table.start + page - 1) / page * page;
    const uintptr_t end = (table.start + table.size) / page * page;
    if (end > start)
        static_cast<std::vector<std::span<const std::byte>>*>(pages)->emplace_back(
            reinterpret_cast<const std::byte*>(start), end - start);
    // Any other answer would make dl_iterate_phdr stop before the remaining libraries.
    return 0;
}

} // namespace

std::vector<std::span<const std::byte>> RelocationTables::Pages() {
    std::vector<std::span<const std::byte>> pages;
    dl_iterate_phdr(&AddTablePages, &pages);
    return pages;
}

size_t RelocationTables::Release() {
    size_t released = 0;
    for (const std::span<const std::byte> pages : Pages())
        // On a private mapping of the file, pages never written read back from the file.
        if (::madvise(const_cast<std::byte*>(pages.data()), pages.size(), MADV_DONTNEED) == 0)
            released += pages.size();
    return released;
}

#else

std::vector<std::span<const std::byte>> RelocationTables::Pages() {
    return {};
}

size_t RelocationTables::Release() {
    return 0;
}

#endif

} // namespace Engine
