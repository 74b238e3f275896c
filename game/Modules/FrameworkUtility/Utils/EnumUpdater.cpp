/*
 * Turns a path and a list of entry names into the text of two C++ headers, an enumeration and its
 * names trait, and puts them on disk. Render does all the checking and builds both texts in
 * memory, throwing on the first part or value it refuses. Write takes the finished files, stages
 * every one as a temporary and only then renames them over their targets. A refused name therefore
 * never reaches the stage where files change.
 */
#include "Modules/FrameworkUtility/Utils/EnumUpdater.h"

#include "engine/Storage/Application.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <stdexcept>
#include <system_error>

namespace Modules::FrameworkUtility::Utils {
namespace {

namespace fs = std::filesystem;

// C++20 keywords and alternative tokens, and the words with a special meaning in some places (final,
// import, module, override): a generated name is none of them, so it means the same everywhere.
constexpr auto CPP_KEYWORDS = std::to_array<std::string_view>({
    "alignas",     "alignof",   "and",        "and_eq",    "asm",      "auto",         "bitand",
    "bitor",       "bool",      "break",      "case",      "catch",    "char",         "char8_t",
    "char16_t",    "char32_t",  "class",      "compl",     "concept",  "const",        "consteval",
    "constexpr",   "constinit", "const_cast", "continue",  "co_await", "co_return",    "co_yield",
    "decltype",    "default",   "delete",     "do",        "double",   "dynamic_cast", "else",
    "enum",        "explicit",  "export",     "extern",    "false",    "float",        "for",
    "friend",      "goto",      "if",         "inline",    "int",      "long",         "mutable",
    "namespace",   "new",       "noexcept",   "not",       "not_eq",   "nullptr",      "operator",
    "or",          "or_eq",     "private",    "protected", "public",   "register",     "reinterpret_cast",
    "requires",    "return",    "short",      "signed",    "sizeof",   "static",       "static_assert",
    "static_cast", "struct",    "switch",     "template",  "this",     "thread_local", "throw",
    "true",        "try",       "typedef",    "typeid",    "typename", "union",        "unsigned",
    "using",       "virtual",   "void",       "volatile",  "wchar_t",  "while",        "xor",
    "xor_eq",      "final",     "import",     "module",    "override",
});

// Compared by range because std::isalpha depends on the locale and is undefined for negative char
// values.
bool IsIdentifierStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentifierPart(char c) {
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

// ASCII only: the generated header must read the same to every compiler and editor.
bool IsIdentifier(std::string_view name) {
    // The empty test has to come first, since front() on an empty view is undefined.
    return !name.empty() && IsIdentifierStart(name.front()) &&
           std::all_of(name.begin(), name.end(), IsIdentifierPart);
}

// Names the standard keeps for the compiler and its library.
bool IsReserved(std::string_view name) {
    // "Red__Dark" and "_Red" are refused, while "_red" and a lone "_" pass.
    return name.find("__") != std::string_view::npos ||
           (name.size() > 1 && name[0] == '_' && name[1] >= 'A' && name[1] <= 'Z');
}

// The text in what is the subject of the error message and already quotes the name, so each caller
// can say where the name came from.
void RequireIdentifier(std::string_view name, const std::string& what) {
    if (!IsIdentifier(name))
        throw std::invalid_argument(fmt::format("EnumUpdater: {} is not a C++ identifier", what));
    if (std::find(CPP_KEYWORDS.begin(), CPP_KEYWORDS.end(), name) != CPP_KEYWORDS.end())
        throw std::invalid_argument(fmt::format("EnumUpdater: {} is a C++ keyword", what));
    if (IsReserved(name))
        throw std::invalid_argument(fmt::format("EnumUpdater: {} is a name C++ reserves", what));
}

// The path split at "/" and "\": the folders become the namespace, the last part is the type.
struct EnumPath {
    // Holds at least one folder once ParsePath returns; QualifiedName and IncludePath rely on
    // that, as they put a separator after the joined folders.
    std::vector<std::string> folders;
    std::string typeName;

    // For "Game/Audio/Sound" the folders join to "Game::Audio" as the namespace and to
    // "Game/Audio" in the include path "Game/Audio/Sound.h".
    std::string Joined(std::string_view separator) const {
        return fmt::format("{}", fmt::join(folders, separator));
    }
    std::string Namespace() const { return Joined("::"); }
    std::string QualifiedName() const { return Namespace() + "::" + typeName; }
    std::string IncludePath() const { return Joined("/") + "/" + typeName + ".h"; }
};

EnumPath ParsePath(std::string_view path) {
    // Starting with one empty part gives the first character a place to go. A leading, trailing or
    // doubled separator, or an empty path, leaves an empty part that the identifier check refuses.
    std::vector<std::string> parts(1);
    for (char c : path) {
        if (c == '/' || c == '\\')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    // Identifiers only, so no part can be empty, "." or "..": the file stays inside the project folder.
    for (const std::string& part : parts)
        RequireIdentifier(part, fmt::format("part \"{}\" of the path \"{}\"", part, path));
    if (parts.size() < 2)
        throw std::invalid_argument(
            fmt::format("EnumUpdater: the path \"{}\" has no folder to name the namespace", path));
    // All parts go in as folders, then the last is moved out as the type: "A/B/C" ends as folders
    // A and B with type C.
    EnumPath parsed{std::move(parts), {}};
    parsed.typeName = std::move(parsed.folders.back());
    parsed.folders.pop_back();
    return parsed;
}

void RequireMembers(const EnumPath& path, std::span<const std::string> values) {
    // The set holds views into the strings of values, which outlive it, so nothing is copied.
    std::set<std::string_view> seen;
    for (const std::string& value : values) {
        RequireIdentifier(value, fmt::format("the value \"{}\" of {}", value, path.typeName));
        if (!seen.insert(value).second)
            throw std::invalid_argument(
                fmt::format("EnumUpdater: the value \"{}\" of {} is listed twice", value, path.typeName));
    }
}

// Enumerators get no explicit value, so their position in the list decides it: Red, Blue gives Red
// 0 and Blue 1, and reordering the entries renumbers them. An empty list still gives a valid
// enumeration.
std::string EnumHeader(const EnumPath& path, std::span<const std::string> values) {
    // Without the guard a second include of the header would declare the enumeration again.
    std::string text = "#pragma once\n";
    text += "namespace " + path.Namespace() + "\n";
    text += "{\n";
    text += "\tenum class " + path.typeName + "\n";
    text += "\t{\n";
    for (const std::string& value : values)
        text += "\t\t" + value + ",\n";
    text += "\t};\n";
    text += "}\n";
    return text;
}

// Laid out as clang-format lays out lines that fit its width, so the committed companions stay format-clean.
std::string NamesHeader(const EnumPath& path, std::span<const std::string> values) {
    std::array<std::string, 2> includes{path.IncludePath(), "engine/Core/EnumNames.h"};
    // Sorting is by byte, so capitals come before lower case: "Modules/Sound.h" goes above
    // "engine/Core/EnumNames.h", but "game/Sound.h" goes below it.
    std::sort(includes.begin(), includes.end());
    const std::string& type = path.typeName;
    std::string text = "#pragma once\n\n";
    for (const std::string& include : includes)
        text += "#include \"" + include + "\"\n";
    text += "\n";
    text += "// Written by EnumUpdater together with " + type + ".h: change the data asset, not this file.\n";
    text += "template <>\n";
    text += "struct Engine::EnumNames<" + path.QualifiedName() + "> {\n";
    // Inside the trait the short alias lets each row say Type::Value without the namespace.
    text += "    using " + type + " = " + path.QualifiedName() + ";\n";
    text += "    static constexpr std::string_view typeName = \"" + type + "\";\n";
    text += fmt::format("    static constexpr std::array<EnumName<{}>, {}> names", type, values.size());
    // A std::array of size zero takes plain "{}"; the doubled braces used for rows are not
    // guaranteed to compile for it.
    if (values.empty())
        return text + "{};\n};\n";
    text += "{{\n";
    // In a format string "{{" and "}}" stand for single braces, so Red of Color becomes {"Red",
    // Color::Red}, on its own line.
    for (const std::string& value : values)
        text += fmt::format("        {{\"{}\", {}::{}}},\n", value, type, value);
    // This is a plain string, not a format string, so both closing braces are written out.
    return text + "    }};\n};\n";
}

void WriteWhole(const fs::path& path, const std::string& text) {
    // Binary mode keeps "\n" as it is, so the headers have the same bytes on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error(fmt::format("EnumUpdater: cannot create {}", path.string()));
    out << text;
    // Buffered text may reach the disk only on close, so a full disk can show up here; the stream
    // is tested after closing for that reason.
    out.close();
    if (!out) {
        std::error_code ignored;
        // The error_code overload does not throw for a failed removal, so the write error below is
        // the one reported.
        fs::remove(path, ignored);
        throw std::runtime_error(fmt::format("EnumUpdater: cannot write {}", path.string()));
    }
}

} // namespace

std::vector<EnumUpdater::File> EnumUpdater::Render(std::string_view path, std::string_view typeName,
                                                   std::span<const std::string> values) {
    const EnumPath parsed = ParsePath(path);
    // The match is exact, including case, so a path ending in "sound" is refused for a type named
    // Sound.
    if (parsed.typeName != typeName)
        throw std::invalid_argument(
            fmt::format("EnumUpdater: the path \"{}\" names {}, but the enumeration is {}", path,
                        parsed.typeName, typeName));
    RequireMembers(parsed, values);
    const fs::path folder = Engine::Application::ProjectPath() / parsed.Joined("/");
    return {
        {folder / (parsed.typeName + ".h"), EnumHeader(parsed, values)},
        {folder / (parsed.typeName + "Names.h"), NamesHeader(parsed, values)},
    };
}

void EnumUpdater::Write(const std::vector<File>& files) {
    // Lists only temporaries that were written whole; WriteWhole removes its own file when a write
    // fails.
    std::vector<fs::path> staged;
    try {
        for (const File& file : files) {
            fs::create_directories(file.path.parent_path());
            // Lying in the target's own folder keeps the temporary on the same file system, which
            // a rename needs in order to replace the target in one step.
            fs::path temporary = file.path;
            temporary += ".tmp";
            WriteWhole(temporary, file.text);
            staged.push_back(std::move(temporary));
        }
        // Starts only after every temporary is complete, so a failed write has not yet replaced
        // any target.
        for (size_t i = 0; i < files.size(); ++i)
            fs::rename(staged[i], files[i].path);
    } catch (...) {
        std::error_code ignored;
        // Temporaries already renamed are no longer under these names, and removing a path that
        // does not exist is not an error.
        for (const fs::path& temporary : staged)
            fs::remove(temporary, ignored);
        throw;
    }
}

} // namespace Modules::FrameworkUtility::Utils
