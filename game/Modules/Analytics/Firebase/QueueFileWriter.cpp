#include "Modules/Analytics/Firebase/QueueFileWriter.h"

#include "Modules/Analytics/Firebase/EventQueueFile.h"

#include <exception>
#include <utility>

namespace Modules::Analytics::Firebase {

QueueFileWriter::QueueFileWriter(std::filesystem::path path)
    : _path(std::move(path)), _thread(&QueueFileWriter::Run, this) {}

QueueFileWriter::~QueueFileWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void QueueFileWriter::Submit(std::string bytes) {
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
        if (!_waiting)
            return;
        const std::string bytes = std::move(*_waiting);
        _waiting.reset();
        const uint64_t covers = _submitted;
        lock.unlock();
        std::optional<std::string> error;
        try {
            EventQueueFile::WriteAtomically(_path, bytes);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        lock.lock();
        if (error)
            _errors.push_back(std::move(*error));
        _done = covers;
        _written.notify_all();
    }
}

} // namespace Modules::Analytics::Firebase
