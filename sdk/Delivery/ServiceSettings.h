#pragma once

#include <string>
#include <string_view>

namespace Sdk {

// A service's settings asset, each member of which an environment variable may replace, so a build can
// be pointed at other keys or at a local collector without touching the asset. Values may be keys: never
// log one.
class ServiceSettings {
public:
    // A missing or unreadable asset reads as empty members.
    explicit ServiceSettings(std::string_view asset);

    // The variable's value when it is set, else the asset's member, else empty.
    std::string Value(std::string_view member, const char* environmentVariable) const;

private:
    std::string _text;
};

} // namespace Sdk
