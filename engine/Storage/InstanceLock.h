#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

// Keeps a second process of the game off a data folder for as long as the lock lives: two games writing
// one store would each throw the other's progress away. An advisory lock on the file "instance.lock" in
// the folder, which the kernel lets go when the process ends however it ends, so a crash never leaves a
// stale lock. A browser build, where one page owns its storage, gives this a no-op form.
class InstanceLock {
public:
    static constexpr const char* FILE_NAME = "instance.lock";

    // The lock on folder, or none when another holder has it; two callers at the same moment cannot both
    // win. A missing folder is made first. Throws std::runtime_error, its message starting with the quoted
    // folder, when the folder is a file or cannot be made or written.
    static std::optional<InstanceLock> TryAcquire(const std::filesystem::path& folder);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&&) = delete;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    const std::filesystem::path& Folder() const { return _folder; }

private:
    InstanceLock(int descriptor, std::filesystem::path folder);

    int _descriptor = -1;
    std::filesystem::path _folder;
};

} // namespace Engine
