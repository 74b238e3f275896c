#pragma once

#include "Modules/Utility/LocalPersistence/PersistedItem.h"

#include <string>

namespace Modules::Utility::LocalPersistence {

// Typed reads and writes of stored items, one store call each. Booleans are stored as 1 and 0 and
// read true only for 1.
class PersistenceManager {
public:
    static int Get(const PersistedItem<int>& item);
    static bool Get(const PersistedItem<bool>& item);
    static float Get(const PersistedItem<float>& item);
    static std::string Get(const PersistedItem<std::string>& item);

    static void Set(const PersistedItem<int>& item, int value);
    static void Set(const PersistedItem<bool>& item, bool value);
    static void Set(const PersistedItem<float>& item, float value);
    static void Set(const PersistedItem<std::string>& item, const std::string& value);
};

} // namespace Modules::Utility::LocalPersistence
