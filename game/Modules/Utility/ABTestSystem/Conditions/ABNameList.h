#pragma once

#include <string_view>
#include <vector>

namespace Modules::Utility::ABTestSystem::Conditions {

// The comma-separated test names of the membership conditions.
class ABNameList {
public:
    // Every entry between commas, empty ones kept, with blanks removed at both ends.
    static std::vector<std::string_view> Entries(std::string_view abNames);
    // Every part between separators, empty ones kept, as they stand.
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    // Without the blanks (white space) at both ends.
    static std::string_view Trim(std::string_view text);
};

} // namespace Modules::Utility::ABTestSystem::Conditions
