#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// What one walk of the folders below a base found: the folders named Resources (the roots), the files in
// them, and every folder it looked at with its modification time. A folder's time changes with every entry
// added to it, removed or renamed, so an index whose folders all keep their times is still true, and a saved
// one spares the next start the walk.
class ResourceIndex {
public:
    struct File {
        // Of roots.
        size_t root = 0;
        // Below its root, with its extension.
        std::string path;
    };
    struct Folder {
        // Below the base; "." for the base itself.
        std::string path;
        int64_t seconds = 0;
        int64_t nanoseconds = 0;
    };

    static ResourceIndex Walk(const std::filesystem::path& base);
    // The index saved in file, when it was taken of base and no folder it looked at has changed since;
    // none when the file is missing, unreadable or of another form.
    static std::optional<ResourceIndex> Load(const std::filesystem::path& file,
                                             const std::filesystem::path& base);
    // Written under another name and renamed into place, so a reader never meets half of one. Nothing is
    // written when a folder changed too shortly before the walk for its time to tell a later change apart,
    // or when a name cannot be written as a line. A failure is not reported: a missing index costs a walk.
    void Save(const std::filesystem::path& file) const;

    std::filesystem::path base;
    // In the order found.
    std::vector<std::filesystem::path> roots;
    // In the order found; a file below two roots is listed for each.
    std::vector<File> files;
    std::vector<Folder> folders;
    // When the walk began, in the file system's clock (seconds since the epoch).
    int64_t walkedAt = 0;
};

} // namespace Engine
