#pragma once

#include <string>
#include <utility>

namespace Modules::Utility::LocalPersistence {

// A stored value's key and the value a read gives while the store has none. Never changed once made.
template <typename T>
struct PersistedItem {
    PersistedItem(std::string key, T defaultValue)
        : Key(std::move(key)), DefaultValue(std::move(defaultValue)) {}

    const std::string Key;
    const T DefaultValue;
};

} // namespace Modules::Utility::LocalPersistence
