#include "engine/Storage/InstanceLock.h"

#include "engine/Platform/PlatformTraits.h"
#include "engine/Storage/QuotedPath.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace Engine {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowFolderError(const fs::path& folder, const char* problem,
                                   const std::string& reason = {}) {
    std::string message = QuotedPath(folder);
    message += ' ';
    message += problem;
    if (!reason.empty()) {
        message += ": ";
        message += reason;
    }
    throw std::runtime_error(message);
}

std::string SystemReason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// A folder the store could not write in would fall back to memory and lose the run's progress: it is
// refused here, before anything is written.
void PrepareFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    std::error_code ignored;
    if (const fs::file_status status = fs::status(folder, ignored);
        fs::exists(status) && !fs::is_directory(status))
        ThrowFolderError(folder, "is a file, not a folder");
    if (error)
        ThrowFolderError(folder, "cannot be created", error.message());
    if (::access(folder.c_str(), W_OK) != 0)
        ThrowFolderError(folder, "cannot be written", SystemReason(errno));
}

} // namespace

std::optional<InstanceLock> InstanceLock::TryAcquire(const fs::path& folder) {
    PrepareFolder(folder);
    if constexpr (!PlatformTraits::SHARES_DATA_FOLDER)
        return InstanceLock(-1, folder);
    // Close-on-exec: a program the game started must not keep the folder locked after the game has ended.
    const int descriptor = ::open((folder / FILE_NAME).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0)
        ThrowFolderError(folder, "cannot be written", SystemReason(errno));
    // The lock file is never removed: a file taken away under a waiting holder would let two in.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return InstanceLock(descriptor, folder);
    const int error = errno;
    ::close(descriptor);
    if (error == EWOULDBLOCK)
        return std::nullopt;
    ThrowFolderError(folder, "cannot be locked", SystemReason(error));
}

InstanceLock::InstanceLock(int descriptor, fs::path folder)
    : _descriptor(descriptor), _folder(std::move(folder)) {}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : _descriptor(std::exchange(other._descriptor, -1)), _folder(std::move(other._folder)) {}

InstanceLock::~InstanceLock() {
    // Closing the only descriptor of the open file lets the lock go.
    if (_descriptor >= 0)
        ::close(_descriptor);
}

} // namespace Engine
