#include "engine/Storage/Resources.h"

#include "engine/Storage/QuotedPath.h"
#include "engine/Storage/ResourceIndex.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <numeric>
#include <set>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct ResourcesState {
    std::mutex mutex;
    std::optional<fs::path> baseOverride;
    std::optional<fs::path> defaultBase;
    // The base the roots were found under; a different base means searching again.
    std::optional<fs::path> indexedBase;
    std::vector<fs::path> roots;
    // Every file under the roots when they were found, by its path below its root (extension kept); the
    // first root in order holds it. Kept as text: a path is split into its parts when made.
    std::unordered_map<std::string, std::string> files;
    // Where the index is kept between starts, if anywhere.
    std::optional<fs::path> savedIndex;
};

ResourcesState& Catalog() {
    static ResourcesState state;
    return state;
}

fs::path DefaultBase() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path installed = executable.parent_path() / "game";
        if (fs::is_directory(installed, error))
            return installed;
    }
    return fs::path(WATERBLOOM_SOURCE_GAME_DIR);
}

fs::path BaseLocked(ResourcesState& state) {
    if (state.baseOverride)
        return *state.baseOverride;
    if (!state.defaultBase)
        state.defaultBase = DefaultBase();
    return *state.defaultBase;
}

// The roots below base, from the saved index when its folders are unchanged, else from a walk, which is
// saved for the next start; a file belongs to every root above it, the first in path order answering.
void Index(const fs::path& base, const std::optional<fs::path>& saved, std::vector<fs::path>& roots,
           std::unordered_map<std::string, std::string>& files) {
    std::optional<ResourceIndex> index = saved ? ResourceIndex::Load(*saved, base) : std::nullopt;
    if (!index) {
        index = ResourceIndex::Walk(base);
        if (saved)
            index->Save(*saved);
    }
    std::vector<size_t> order(index->roots.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return index->roots[a] < index->roots[b]; });
    std::vector<size_t> rank(order.size());
    for (size_t place = 0; place < order.size(); ++place)
        rank[order[place]] = place;
    std::vector<ResourceIndex::File>& found = index->files;
    std::stable_sort(found.begin(), found.end(),
                     [&](const ResourceIndex::File& a, const ResourceIndex::File& b) {
                         return rank[a.root] < rank[b.root];
                     });
    files.clear();
    for (ResourceIndex::File& file : found) {
        std::string full = index->roots[file.root].string();
        full += '/';
        full += file.path;
        files.try_emplace(std::move(file.path), std::move(full));
    }
    roots = std::move(index->roots);
    std::sort(roots.begin(), roots.end());
}

void IndexLocked(ResourcesState& state) {
    fs::path base = BaseLocked(state);
    if (state.indexedBase == base)
        return;
    Index(base, state.savedIndex, state.roots, state.files);
    state.indexedBase = std::move(base);
}

// Keeps lookups inside the roots: relative, forward slashes, no empty, "." or ".." parts.
bool IsResourcePath(std::string_view path) {
    if (path.empty())
        return false;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos)
            return false;
        if (end == path.size())
            return true;
        start = end + 1;
    }
}

// The index's answer, checked to be there still: a file removed since is looked for afresh.
std::optional<fs::path> FindIndexed(std::string_view path,
                                    std::initializer_list<std::string_view> extensions) {
    std::optional<fs::path> file;
    {
        auto& state = Catalog();
        std::lock_guard lock(state.mutex);
        IndexLocked(state);
        for (const std::string_view extension : extensions) {
            std::string name(path);
            name += extension;
            if (const auto found = state.files.find(name); found != state.files.end()) {
                file = found->second;
                break;
            }
        }
    }
    std::error_code error;
    if (file && !fs::is_regular_file(*file, error))
        file.reset();
    return file;
}

// A stream that cannot tell its size is read to its end instead.
std::string ReadWhole(std::ifstream& stream) {
    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream.tellg();
    stream.seekg(0, std::ios::beg);
    if (size < 0 || !stream) {
        stream.clear();
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }
    std::string text(static_cast<size_t>(size), '\0');
    stream.read(text.data(), size);
    // A file cut short since its size was read.
    text.resize(static_cast<size_t>(stream.gcount()));
    return text;
}

} // namespace

std::optional<fs::path> Resources::FindFile(std::string_view path) {
    return FindFile(path, {"", ".json", ".txt"});
}

std::optional<fs::path> Resources::FindFile(std::string_view path,
                                            std::initializer_list<std::string_view> extensions) {
    if (!IsResourcePath(path))
        return std::nullopt;
    if (std::optional<fs::path> indexed = FindIndexed(path, extensions))
        return indexed;
    // Written since the roots were indexed (the editor's saves, tests' files), or not there at all.
    const std::vector<fs::path> roots = Roots();
    for (const std::string_view extension : extensions) {
        const std::string name = std::string(path) + std::string(extension);
        for (const fs::path& root : roots) {
            fs::path candidate = root / name;
            std::error_code error;
            if (fs::is_regular_file(candidate, error))
                return candidate;
        }
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path) {
    return FindFile(path).has_value();
}

std::string Resources::LoadText(std::string_view path) {
    const auto file = FindFile(path);
    if (!file)
        throw std::runtime_error("Resource not found: " + QuotedPath(path));
    // Unbuffered and read in one go into a string of the file's size: no stream buffer to allocate and
    // copy through, no string grown a character at a time.
    std::ifstream stream;
    stream.rdbuf()->pubsetbuf(nullptr, 0);
    stream.open(*file, std::ios::binary);
    std::string text;
    if (stream.is_open())
        text = ReadWhole(stream);
    if (!stream.is_open() || stream.bad())
        throw std::runtime_error("Resource cannot be read: " + QuotedPath(path));
    // Editors on other platforms like to add one; no consumer of the text wants it.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

nlohmann::ordered_json Resources::LoadJson(std::string_view path) {
    return ParseJson(LoadText(path), path);
}

nlohmann::ordered_json Resources::ParseJson(std::string_view text, std::string_view path) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error("Resource " + QuotedPath(path) + " is not valid JSON: " + error.what());
    }
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) {
    while (folder.ends_with('/'))
        folder.remove_suffix(1);
    if (!folder.empty() && !IsResourcePath(folder))
        return {};
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    std::set<std::string> paths;
    for (const fs::path& root : Roots()) {
        std::error_code error;
        fs::directory_iterator it(root / std::string(folder), error);
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            const std::string name = it->path().filename().string();
            // Dot files are tool droppings (.gitkeep), not resources.
            if (name.starts_with('.') || !it->is_regular_file(error))
                continue;
            paths.insert(prefix + it->path().stem().string());
        }
    }
    return {paths.begin(), paths.end()};
}

fs::path Resources::BaseFolder() {
    auto& state = Catalog();
    std::lock_guard lock(state.mutex);
    return BaseLocked(state);
}

void Resources::SetBaseFolder(fs::path base) {
    auto& state = Catalog();
    std::lock_guard lock(state.mutex);
    state.baseOverride = std::move(base);
}

std::vector<fs::path> Resources::Roots() {
    auto& state = Catalog();
    std::lock_guard lock(state.mutex);
    IndexLocked(state);
    return state.roots;
}

void Resources::Reset() {
    auto& state = Catalog();
    std::lock_guard lock(state.mutex);
    state.baseOverride.reset();
    state.defaultBase.reset();
    state.indexedBase.reset();
    state.roots.clear();
    state.files.clear();
    state.savedIndex.reset();
}

void Resources::KeepIndexIn(fs::path file) {
    auto& state = Catalog();
    std::lock_guard lock(state.mutex);
    state.savedIndex = std::move(file);
}

} // namespace Engine
