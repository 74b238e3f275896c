#include "sdk/ServiceRecorder.h"

#include "engine/Core/Log.h"
#include "engine/Storage/Application.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <system_error>

namespace Sdk {
namespace {

// Stand-ins that answer on worker threads record from there too, also while the process ends: never
// destroyed.
std::mutex& FileMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

// A line cut short by a crash would swallow the next record: such a file gets its newline first.
bool EndsInsideALine(int file) {
    struct stat status {};
    if (::fstat(file, &status) != 0 || status.st_size == 0)
        return false;
    char last = '\n';
    return ::pread(file, &last, 1, status.st_size - 1) == 1 && last != '\n';
}

// One write() on an append-only descriptor (readable too, for the last byte): a killed process leaves the
// line whole or not at all.
bool AppendLine(const std::filesystem::path& path, std::string line) {
    const int file = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    if (EndsInsideALine(file))
        line.insert(line.begin(), '\n');
    const bool written = ::write(file, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    return ::close(file) == 0 && written;
}

} // namespace

std::filesystem::path ServiceRecorder::FilePath() const {
    return Engine::Application::PersistentDataPath() / "analytics" / (_service + ".jsonl");
}

void ServiceRecorder::Append(const nlohmann::ordered_json& record) const {
    const std::filesystem::path path = FilePath();
    // Numbers exactly as the service gets them; text that is not UTF-8 gets U+FFFD in place of the bad bytes,
    // so every line stays JSON whatever the game passed.
    std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line += '\n';
    std::lock_guard lock(FileMutex());
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (!AppendLine(path, std::move(line)))
        Engine::LogError("[" + _service + "] cannot write " + path.string());
}

} // namespace Sdk
