#pragma once

#include <string>
#include <vector>

namespace Collector {

// One rule of a service's documentation that a request or event breaks: the field's JSON pointer, the
// kind of fault in the service's words, and a line for a person.
struct RuleBreak {
    std::string path;
    std::string errorType;
    std::string description;
};

using RuleBreaks = std::vector<RuleBreak>;

} // namespace Collector
