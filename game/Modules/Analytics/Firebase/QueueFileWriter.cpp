/*
 * Passes the newest queue content from the caller to a writing thread through a single slot, with
 * one mutex guarding the slot, the counters and the errors. Submit fills the slot and raises
 * _submitted; Run empties it, writes without the lock and moves _done forward, which is what Flush
 * waits for.
 */
#include "Modules/Analytics/Firebase/QueueFileWriter.h"

#include "Modules/Analytics/Firebase/EventQueueFile.h"
#include "engine/Platform/PlatformTraits.h"

#include <exception>
#include <utility>

namespace Modules::Analytics::Firebase {

namespace {

// The failure's message, or none when the bytes are on disk.
std::optional<std::string> Write(const std::filesystem::path& path, const std::string& bytes) {
    try {
        EventQueueFile::WriteAtomically(path, bytes);
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return std::nullopt;
}

} // namespace

// Without threads the file is written as it is submitted: a small file, and the page's storage is memory
// until it is synced.
QueueFileWriter::QueueFileWriter(std::filesystem::path path) : _path(std::move(path)) {
    if constexpr (Engine::PlatformTraits::HAS_THREADS)
        _thread = std::thread(&QueueFileWriter::Run, this);
}

QueueFileWriter::~QueueFileWriter() {
    if (!_thread.joinable())
        return;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void QueueFileWriter::Submit(std::string bytes) {
    if (!_thread.joinable()) {
        std::optional<std::string> error = Write(_path, bytes);
        std::lock_guard lock(_mutex);
        if (error)
            _errors.push_back(std::move(*error));
        // The write has already ended, so a later Flush finds nothing to wait for.
        _done = ++_submitted;
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _waiting = std::move(bytes);
        ++_submitted;
    }
    _wake.notify_one();
}

void QueueFileWriter::Flush() {
    std::unique_lock lock(_mutex);
    const uint64_t target = _submitted;
    _written.wait(lock, [&] { return _done >= target; });
}

std::vector<std::string> QueueFileWriter::TakeErrors() {
    std::lock_guard lock(_mutex);
    return std::exchange(_errors, {});
}

void QueueFileWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _waiting || _stopping; });
        // Stopping ends the loop only when the slot is empty, so content submitted last is still
        // written.
        if (!_waiting)
            return;
        const std::string bytes = std::move(*_waiting);
        _waiting.reset();
        // Read together with the slot: if submissions 3, 4 and 5 arrive during a write, only 5 is
        // written next, and _done goes to 5, which also releases a Flush waiting for 4.
        const uint64_t covers = _submitted;
        lock.unlock();
        std::optional<std::string> error = Write(_path, bytes);
        lock.lock();
        if (error)
            _errors.push_back(std::move(*error));
        _done = covers;
        _written.notify_all();
    }
}

} // namespace Modules::Analytics::Firebase
