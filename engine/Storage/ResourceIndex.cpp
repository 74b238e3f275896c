#include "engine/Storage/ResourceIndex.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <fstream>
#include <string_view>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view FORMAT_LINE = "waterbloom resource index 1";
// A folder changed this shortly before the walk may change again within the same tick of the file system's
// clock, which its time would not show.
constexpr int64_t SETTLED_SECONDS = 2;

// File systems whose folders' link counts are two plus their subfolders (ext2 to ext4, XFS, tmpfs).
bool CountsSubfolders(int folder) {
    constexpr std::array<long, 3> COUNTING = {0xEF53, 0x58465342, 0x01021994};
    struct statfs fileSystem {};
    return ::fstatfs(folder, &fileSystem) == 0 &&
           std::find(COUNTING.begin(), COUNTING.end(), static_cast<long>(fileSystem.f_type)) !=
               COUNTING.end();
}

int OpenFolderAt(int parent, const char* name) {
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// One pass over the folders below the base with the system's own directory reads, which tell each entry's
// kind without a look-up of its own: the base holds the sources too, hundreds of files that are no resource.
// Every look-up starts from the open folder above, so none walks the whole path again.
struct FolderWalk {
    explicit FolderWalk(ResourceIndex& target) : index(target) {}

    ResourceIndex& index;
    std::string folder;
    // Where the base ends in folder, and each open root with its place in the index's roots.
    size_t baseEnd = 0;
    std::vector<std::pair<size_t, size_t>> openRoots;
    // The base's device when its file system counts subfolders in link counts, else none.
    std::optional<dev_t> countingDevice;

    void Start() {
        folder = index.base.string();
        baseEnd = folder.size();
        const int base = OpenFolderAt(AT_FDCWD, folder.c_str());
        if (base < 0)
            return;
        struct stat status {};
        if (CountsSubfolders(base) && ::fstat(base, &status) == 0)
            countingDevice = status.st_dev;
        Walk(base);
    }

    std::string BelowBase() const { return folder.size() > baseEnd ? folder.substr(baseEnd + 1) : "."; }

    void Record(const struct stat& status) {
        index.folders.push_back({BelowBase(), status.st_mtim.tv_sec, status.st_mtim.tv_nsec});
    }

    // Outside every root only folders named Resources count. A folder without subfolders, as its link count
    // tells, and without an entry of that name has none to give, so it is not read: most of the sources'
    // folders are such. A folder of another device (a mount) is read, its file system not being known.
    bool HoldsNoRoot(int parent, const char* name) {
        struct stat status {};
        if (!countingDevice || !openRoots.empty() || ::fstatat(parent, name, &status, 0) != 0 ||
            status.st_dev != *countingDevice || status.st_nlink != 2)
            return false;
        const std::string candidate = std::string(name) + "/Resources";
        struct stat entry {};
        if (::fstatat(parent, candidate.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
            return false;
        Record(status);
        return true;
    }

    // Takes the open folder and closes it.
    void Walk(int descriptor) {
        struct stat status {};
        DIR* directory = ::fstat(descriptor, &status) == 0 ? ::fdopendir(descriptor) : nullptr;
        if (!directory) {
            ::close(descriptor);
            return;
        }
        Record(status);
        while (const dirent* entry = ::readdir(directory)) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            const size_t end = folder.size();
            folder += '/';
            folder += name;
            Visit(::dirfd(directory), entry->d_name, entry->d_type);
            folder.resize(end);
        }
        ::closedir(directory);
    }

    // A linked folder counts as a root but is not walked into, as a directory iterator does.
    void Visit(int parent, const char* entry, unsigned char type) {
        const std::string_view name = entry;
        struct stat status {};
        if (type == DT_UNKNOWN || type == DT_LNK) {
            if (::fstatat(parent, entry, &status, 0) != 0)
                return;
            type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
            if (type == DT_DIR && ::fstatat(parent, entry, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(status.st_mode)) {
                if (name == "Resources")
                    index.roots.emplace_back(folder);
                return;
            }
        }
        if (type == DT_REG) {
            for (const auto& [rootEnd, root] : openRoots)
                index.files.push_back({root, folder.substr(rootEnd + 1)});
        } else if (type == DT_DIR) {
            const bool root = name == "Resources";
            if (!root && HoldsNoRoot(parent, entry))
                return;
            const int descriptor = OpenFolderAt(parent, entry);
            if (descriptor < 0)
                return;
            if (root) {
                openRoots.emplace_back(folder.size(), index.roots.size());
                index.roots.emplace_back(folder);
            }
            Walk(descriptor);
            if (root)
                openRoots.pop_back();
        }
    }
};

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Splits the next space-separated field off line.
std::string_view Field(std::string_view& line) {
    const size_t end = std::min(line.find(' '), line.size());
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(std::min(end + 1, line.size()));
    return field;
}

template <typename Number>
bool ReadNumber(std::string_view& line, Number& number) {
    const std::string_view field = Field(line);
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    return error == std::errc() && end == field.data() + field.size();
}

bool StillThere(int base, const ResourceIndex::Folder& folder) {
    struct stat status {};
    return ::fstatat(base, folder.path.c_str(), &status, 0) == 0 && S_ISDIR(status.st_mode) &&
           status.st_mtim.tv_sec == folder.seconds && status.st_mtim.tv_nsec == folder.nanoseconds;
}

// The base's folders all as the index saw them.
bool Unchanged(const ResourceIndex& index) {
    const int base = OpenFolderAt(AT_FDCWD, index.base.c_str());
    if (base < 0)
        return false;
    const bool unchanged =
        std::all_of(index.folders.begin(), index.folders.end(),
                    [base](const ResourceIndex::Folder& folder) { return StillThere(base, folder); });
    ::close(base);
    return unchanged;
}

bool Writable(std::string_view name) {
    return !name.empty() && name.find('\n') == std::string_view::npos;
}

// As the walk writes them: relative, and never up out of the base or a root, whatever the file was made to
// say.
bool StaysBelow(std::string_view path) {
    if (path.empty() || path.front() == '/')
        return false;
    for (std::string_view rest = path; !rest.empty();) {
        const size_t end = std::min(rest.find('/'), rest.size());
        if (rest.substr(0, end) == "..")
            return false;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return true;
}

// One "kind [numbers] path" line; false when the path cannot stand on a line of its own.
bool AppendLine(std::string& text, std::string_view kind, const std::string& numbers, std::string_view path) {
    if (!Writable(path))
        return false;
    text += kind;
    text += ' ';
    if (!numbers.empty()) {
        text += numbers;
        text += ' ';
    }
    text += path;
    text += '\n';
    return true;
}

// Every line of a saved index but the first and the last; false on anything out of its form.
bool ReadLine(std::string_view line, ResourceIndex& index) {
    const std::string_view kind = Field(line);
    if (kind == "folder") {
        ResourceIndex::Folder folder;
        if (!ReadNumber(line, folder.seconds) || !ReadNumber(line, folder.nanoseconds) || !StaysBelow(line))
            return false;
        folder.path = line;
        index.folders.push_back(std::move(folder));
        return true;
    }
    if (kind == "root") {
        // As the walk spells it.
        std::string root = index.base.string();
        root += '/';
        root += line;
        index.roots.emplace_back(std::move(root));
        return StaysBelow(line);
    }
    if (kind == "file") {
        ResourceIndex::File file;
        if (!ReadNumber(line, file.root) || file.root >= index.roots.size() || !StaysBelow(line))
            return false;
        file.path = line;
        index.files.push_back(std::move(file));
        return true;
    }
    return false;
}

} // namespace

ResourceIndex ResourceIndex::Walk(const fs::path& base) {
    ResourceIndex index;
    index.base = base;
    index.walkedAt = Now();
    FolderWalk(index).Start();
    return index;
}

std::optional<ResourceIndex> ResourceIndex::Load(const fs::path& file, const fs::path& base) {
    std::ifstream stream(file, std::ios::binary);
    std::string line;
    if (!std::getline(stream, line) || line != FORMAT_LINE || !std::getline(stream, line) ||
        line != "base " + base.string())
        return std::nullopt;
    ResourceIndex index;
    index.base = base;
    while (std::getline(stream, line) && line != "end")
        if (!ReadLine(line, index))
            return std::nullopt;
    if (line != "end" || !Unchanged(index))
        return std::nullopt;
    return index;
}

void ResourceIndex::Save(const fs::path& file) const {
    const bool settled = std::all_of(folders.begin(), folders.end(), [this](const Folder& folder) {
        return folder.seconds < walkedAt - SETTLED_SECONDS;
    });
    if (!settled || !Writable(base.string()))
        return;
    const size_t baseEnd = base.string().size() + 1;
    std::string text(FORMAT_LINE);
    text += "\nbase ";
    text += base.string();
    text += '\n';
    for (const Folder& folder : folders) {
        std::string times = std::to_string(folder.seconds);
        times += ' ';
        times += std::to_string(folder.nanoseconds);
        if (!AppendLine(text, "folder", times, folder.path))
            return;
    }
    for (const fs::path& root : roots)
        if (!AppendLine(text, "root", {}, root.string().substr(std::min(baseEnd, root.string().size()))))
            return;
    for (const File& entry : files)
        if (!AppendLine(text, "file", std::to_string(entry.root), entry.path))
            return;
    text += "end\n";
    const fs::path partial = file.string() + ".partial";
    std::error_code error;
    {
        std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
        if (!(stream << text).flush())
            return fs::remove(partial, error), void();
    }
    fs::rename(partial, file, error);
    if (error)
        fs::remove(partial, error);
}

} // namespace Engine
