#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace Sdk {

// Keeps what an outside service would have sent as compact JSON lines in
// analytics/<service>.jsonl under the persistent data folder, for developers to read and tests to check.
class ServiceRecorder {
public:
    explicit ServiceRecorder(std::string service) : _service(std::move(service)) {}

    // Appends one line in a single write, starting a fresh line after one a crash cut short; a file that
    // cannot be written is logged as an error, never thrown to the caller. Text that is not valid UTF-8 is
    // kept with U+FFFD in place of the bad bytes.
    void Append(const nlohmann::ordered_json& record) const;
    std::filesystem::path FilePath() const;

private:
    std::string _service;
};

} // namespace Sdk
