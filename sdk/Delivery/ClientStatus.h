#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Sdk {

// What a service client is doing, for the analytics inspector. Holds no key or secret.
struct ClientStatus {
    enum class State { Off, Idle, Sending, WaitingToRetry };

    State state = State::Off;
    // When the next attempt goes, while waiting to retry.
    std::chrono::steady_clock::time_point retryAt{};
    size_t outboxLength = 0;
    uint64_t droppedCount = 0;
    std::string lastError;
};

const char* ToString(ClientStatus::State state);

} // namespace Sdk
