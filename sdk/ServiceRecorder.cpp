#include "sdk/ServiceRecorder.h"

#include "engine/Core/Log.h"
#include "engine/Storage/Application.h"

#include <fstream>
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

} // namespace

std::filesystem::path ServiceRecorder::FilePath() const {
    return Engine::Application::PersistentDataPath() / "analytics" / (_service + ".jsonl");
}

void ServiceRecorder::Append(const nlohmann::ordered_json& record) const {
    const std::filesystem::path path = FilePath();
    // Numbers exactly as the service gets them; text that is not UTF-8 gets U+FFFD in place of the bad bytes,
    // so every line stays JSON whatever the game passed.
    const std::string line =
        record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::lock_guard lock(FileMutex());
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::app | std::ios::binary);
    file << line << std::flush;
    if (error || !file)
        Engine::LogError("[" + _service + "] cannot write " + path.string());
}

} // namespace Sdk
