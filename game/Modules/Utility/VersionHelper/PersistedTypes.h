#pragma once

#include "Modules/Utility/LocalPersistence/PersistedItem.h"

namespace Modules::Utility::VersionHelper {

struct PersistedTypes {
    // The version seen by the last version check; -1 when none ran on this device.
    static inline const LocalPersistence::PersistedItem<int> LastVersion{"YarvVersion", -1};
};

} // namespace Modules::Utility::VersionHelper
