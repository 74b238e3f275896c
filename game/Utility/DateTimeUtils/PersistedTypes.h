#pragma once

#include "Modules/Utility/LocalPersistence/PersistedItem.h"

namespace Utility::DateTimeUtils {

struct PersistedTypes {
    // Local day number of the first day it was asked for; 0 until then.
    static inline const Modules::Utility::LocalPersistence::PersistedItem<int> InstallDay{"InstallDay", 0};
};

} // namespace Utility::DateTimeUtils
