#pragma once

#include "Modules/Utility/VersionHelper/SessionVersionStatus.h"

#include <functional>

namespace Modules::Utility::VersionHelper {

// The app's build version as one integer, and whether this launch is a new install, an update or neither.
class VersionHelper {
public:
    // Text resource holding the version as a decimal integer.
    static constexpr const char* versionPath = "version";

    // Read on first use; a missing resource or text that is no decimal integer throws.
    static int Version();
    // Decided on first use from the stored last version and kept for the run.
    static SessionVersionStatus GetSessionVersionStatus();
    // Decides the status first, calls OnVersionCheck(last, current), then stores the current version.
    static void CheckVersion();

    static inline std::function<void(int lastVersion, int currentVersion)> OnVersionCheck;

    static void Reset();

private:
    static inline int _version = -1;
    static inline SessionVersionStatus _versionStatus = SessionVersionStatus::NotDetermined;
};

} // namespace Modules::Utility::VersionHelper
