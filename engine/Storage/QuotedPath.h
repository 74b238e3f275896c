#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// A path in double quotes, as messages name files and folders.
inline std::string QuotedPath(const std::filesystem::path& path) {
    std::string quoted = "\"";
    quoted += path.string();
    quoted += '"';
    return quoted;
}

} // namespace Engine
