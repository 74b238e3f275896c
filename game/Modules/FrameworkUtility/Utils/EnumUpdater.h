#pragma once

#include "engine/Core/EnumNames.h"

#include <concepts>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Modules::FrameworkUtility::Utils {

// An enumeration that EnumUpdater writes: its names trait also carries `typeName`, the type's own name,
// because C++ cannot tell a type's name at run time.
template <typename T>
concept GeneratedEnum = std::is_enum_v<T> && requires {
    { Engine::EnumNames<T>::typeName } -> std::convertible_to<std::string_view>;
};

// Authoring-time writer of an enumeration header from the entry names of a data asset. Every entry
// becomes source text, so anything that is not a plain C++ identifier is refused before a file is touched.
class EnumUpdater {
public:
    // One whole file: where it goes and everything it holds.
    struct File {
        std::filesystem::path path;
        std::string text;
    };

    // Replaces <project>/<path>.h and its <Type>Names.h companion; "/" and "\" both separate folders.
    template <GeneratedEnum T>
    static void Update(std::string_view path, std::span<const std::string> values) {
        Write(Render<T>(path, values));
    }

    // The enumeration header and its names companion that Update writes, checked but not written.
    // Throws std::invalid_argument for a path whose last part is not T's name or a value that is no
    // identifier, is a keyword or reserved, or comes twice.
    template <GeneratedEnum T>
    static std::vector<File> Render(std::string_view path, std::span<const std::string> values) {
        return Render(path, Engine::EnumNames<T>::typeName, values);
    }

    // Writes each file under a temporary name beside it, then renames all into place: a failure leaves
    // every target either as it was or whole.
    static void Write(const std::vector<File>& files);

private:
    static std::vector<File> Render(std::string_view path, std::string_view typeName,
                                    std::span<const std::string> values);
};

} // namespace Modules::FrameworkUtility::Utils
