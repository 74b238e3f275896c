/*
 * Reads the running version from a text resource, compares it with the number persisted by the
 * last check and derives the launch's status. Version and status are cached in static members, so
 * the first answer holds until Reset. CheckVersion fixes the status, reports both numbers and
 * stores the current one, in that order.
 */
#include "Modules/Utility/VersionHelper/VersionHelper.h"

#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "Modules/Utility/VersionHelper/PersistedTypes.h"
#include "engine/Storage/Resources.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Modules::Utility::VersionHelper {
namespace {

using LocalPersistence::PersistenceManager;

std::string_view TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view whiteSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos)
        return {};
    // The result is a view into the caller's text, which must outlive it. For " 42\n" first is 1
    // and the last match is 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

int ParseVersion(const std::string& text) {
    // A trailing line break is what text editors and the build leave behind.
    const std::string_view digits = TrimWhiteSpace(text);
    int version = 0;
    if (!digits.empty()) {
        const char* end = digits.data() + digits.size();
        const auto [parsedEnd, error] = std::from_chars(digits.data(), end, version);
        // Both tests are needed: "12a" parses as 12 without an error but stops before the end,
        // while a number too large for an int sets the error.
        if (error == std::errc() && parsedEnd == end)
            return version;
    }
    throw std::runtime_error("Resource \"" + std::string(VersionHelper::versionPath) +
                             "\" is not a decimal integer");
}

} // namespace

int VersionHelper::Version() {
    if (_version == -1)
        _version = ParseVersion(Engine::Resources::LoadText(versionPath));
    return _version;
}

SessionVersionStatus VersionHelper::GetSessionVersionStatus() {
    if (_versionStatus != SessionVersionStatus::NotDetermined)
        return _versionStatus;
    const int last = PersistenceManager::Get(PersistedTypes::LastVersion);
    const int current = Version();
    // With 12 stored, a current 13 is Updated, while 12 or a lower 11 is NoChange.
    if (last == -1)
        _versionStatus = SessionVersionStatus::NewInstall;
    else if (current > last)
        _versionStatus = SessionVersionStatus::Updated;
    else
        _versionStatus = SessionVersionStatus::NoChange;
    return _versionStatus;
}

void VersionHelper::CheckVersion() {
    const int last = PersistenceManager::Get(PersistedTypes::LastVersion);
    const int current = Version();
    // Decided before the store changes, so the status keeps describing this launch.
    GetSessionVersionStatus();
    // Runs before the store, so a callback that throws leaves the old version in place for the
    // next check.
    if (OnVersionCheck)
        OnVersionCheck(last, current);
    PersistenceManager::Set(PersistedTypes::LastVersion, current);
}

// Clears only what is held in memory; the persisted version stays.
void VersionHelper::Reset() {
    _version = -1;
    _versionStatus = SessionVersionStatus::NotDetermined;
    OnVersionCheck = nullptr;
}

} // namespace Modules::Utility::VersionHelper
