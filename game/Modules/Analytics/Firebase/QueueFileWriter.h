#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Modules::Analytics::Firebase {

// Writes the queue file on a thread of its own, so flushing it to disk never holds up a frame. Only the
// newest content matters: one given while an older one still waits replaces it. A platform without threads
// (the browser) writes it within Submit.
class QueueFileWriter {
public:
    explicit QueueFileWriter(std::filesystem::path path);
    // Writes what is still waiting, then ends the thread.
    ~QueueFileWriter();
    QueueFileWriter(const QueueFileWriter&) = delete;
    QueueFileWriter& operator=(const QueueFileWriter&) = delete;

    void Submit(std::string bytes);
    // Returns once everything submitted so far is on disk or has failed.
    void Flush();
    // Failures since the last call, for the main thread's log (the logger is not thread-safe).
    std::vector<std::string> TakeErrors();
    const std::filesystem::path& Path() const { return _path; }

private:
    void Run();

    const std::filesystem::path _path;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _written;
    std::optional<std::string> _waiting;
    uint64_t _submitted = 0;
    uint64_t _done = 0;
    bool _stopping = false;
    std::vector<std::string> _errors;
    std::thread _thread;
};

} // namespace Modules::Analytics::Firebase
