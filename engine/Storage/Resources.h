#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Text resources and data assets: files under every folder named Resources below the base folder,
// addressed by a forward-slash path relative to such a folder, usually without extension.
class Resources {
public:
    // The file a path names: tried as given, then with ".json", then ".txt", each across all roots in order.
    static std::optional<std::filesystem::path> FindFile(std::string_view path);
    // The same with other extensions: each in turn across all roots ("" for the path as given).
    static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions);
    static bool Exists(std::string_view path);

    // The file's text without a leading UTF-8 BOM; throws std::runtime_error naming the path if missing.
    static std::string LoadText(std::string_view path);
    // Throws std::runtime_error naming the path if missing or not JSON.
    static nlohmann::ordered_json LoadJson(std::string_view path);
    // The text of the resource at path as JSON; throws std::runtime_error naming the path if it is not.
    static nlohmann::ordered_json ParseJson(std::string_view text, std::string_view path);

    // Sorted, distinct resource paths (extension dropped) of the files directly inside a resource folder.
    static std::vector<std::string> ListFolder(std::string_view folder);

    // <exe-dir>/game when it exists, else the source game/ folder, unless overridden.
    static std::filesystem::path BaseFolder();
    static void SetBaseFolder(std::filesystem::path base);
    // Every Resources folder below the base, in path order; found once per base, with the files in them
    // then, so that a lookup of one of those asks the file system only whether it is still there.
    static std::vector<std::filesystem::path> Roots();

    // Keeps the roots and their files in file between starts: a start whose folders are all as they were
    // reads them there instead of walking the base again. For the next search of the roots.
    static void KeepIndexIn(std::filesystem::path file);

    // Drops the override, the found roots and where they are kept.
    static void Reset();
};

} // namespace Engine
