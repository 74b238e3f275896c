#pragma once

#include <optional>
#include <string>

namespace Modules::Utility::YarvID {

// The per-install user id: a random UUID made on first use and kept in the device store.
class YarvIdHelper {
public:
    static constexpr const char* USER_ID_KEY = "YarvUserId";

    // The stored id; a missing or empty one is replaced by a new id first.
    static std::string GetID();

    static void Reset() { _cachedID.reset(); }

private:
    static inline std::optional<std::string> _cachedID;
};

} // namespace Modules::Utility::YarvID
