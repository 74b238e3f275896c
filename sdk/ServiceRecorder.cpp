#include "sdk/ServiceRecorder.h"

#include "engine/Core/Log.h"
#include "engine/Storage/Application.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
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
bool EndsInsideALine(int file, off_t size) {
    char last = '\n';
    return size > 0 && ::pread(file, &last, 1, size - 1) == 1 && last != '\n';
}

// A service's file stays open between records, so that most records cost one write(). It is opened again
// when the data folder changes or the file was removed or replaced under it.
class RecordFile {
public:
    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // One write() on an append-only descriptor (readable too, for the last byte): a killed process leaves
    // the line whole or not at all.
    bool AppendLine(const std::filesystem::path& path, std::string line) {
        struct stat status {};
        if (!IsOpenAt(path, status) && !Open(path, status))
            return false;
        // Only a file that grew or shrank since this process's last line may end inside one.
        if (status.st_size != _end && EndsInsideALine(_descriptor, status.st_size))
            line.insert(line.begin(), '\n');
        if (::write(_descriptor, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            Close();
            return false;
        }
        _end = status.st_size + static_cast<off_t>(line.size());
        return true;
    }

private:
    bool IsOpenAt(const std::filesystem::path& path, struct stat& status) const {
        return _descriptor >= 0 && _path == path && ::fstat(_descriptor, &status) == 0 && status.st_nlink > 0;
    }

    bool Open(const std::filesystem::path& path, struct stat& status) {
        Close();
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        _descriptor = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (_descriptor < 0 || ::fstat(_descriptor, &status) != 0) {
            Close();
            return false;
        }
        _path = path;
        _end = -1;
        return true;
    }

    void Close() {
        if (_descriptor >= 0)
            ::close(_descriptor);
        _descriptor = -1;
    }

    std::filesystem::path _path;
    int _descriptor = -1;
    // Where this process's last line ended.
    off_t _end = -1;
};

// By service name; used under FileMutex only, and never destroyed for the same reason.
RecordFile& FileOf(const std::string& service) {
    static auto* files = new std::map<std::string, RecordFile, std::less<>>;
    return (*files)[service];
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
    if (!FileOf(_service).AppendLine(path, std::move(line)))
        Engine::LogError("[" + _service + "] cannot write " + path.string());
}

} // namespace Sdk
