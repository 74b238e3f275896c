/*
 * Keeps the settings and the transport the clients share. Retry delays can be changed at run time
 * and are restored by Reset, while the quit time is fixed and the transport lives on through a
 * Reset.
 */
#include "sdk/Delivery/ClientRuntime.h"

#include "engine/Storage/Application.h"
#include "sdk/Http/CurlTransport.h"

#include <memory>

namespace Sdk {
namespace {

using namespace std::chrono_literals;

constexpr RetryPolicy::Duration FIRST_RETRY = 2s;
constexpr RetryPolicy::Duration LONGEST_RETRY = 5min;
// Long enough for a batch to a reachable service, short enough that a player does not wait on a quit.
constexpr std::chrono::milliseconds QUIT_FLUSH_TIME = 1500ms;

struct RuntimeState {
    RetryPolicy::Duration firstRetry = FIRST_RETRY;
    RetryPolicy::Duration longestRetry = LONGEST_RETRY;
};

RuntimeState& Runtime() {
    static RuntimeState state;
    return state;
}

} // namespace

Http::IHttpTransport& ClientRuntime::Transport() {
    // A function-local static: built once by the first caller, even if several threads arrive
    // together.
    static Http::CurlTransport transport;
    return transport;
}

RetryPolicy ClientRuntime::NewRetryPolicy() {
    return RetryPolicy(Runtime().firstRetry, Runtime().longestRetry);
}

// Affects only policies made afterwards, because NewRetryPolicy passes the delays in when it
// builds one.
void ClientRuntime::SetRetryDelays(RetryPolicy::Duration first, RetryPolicy::Duration longest) {
    Runtime().firstRetry = first;
    Runtime().longestRetry = longest;
}

std::chrono::milliseconds ClientRuntime::QuitFlushTime() {
    return QUIT_FLUSH_TIME;
}

// For a service named "demo" this gives analytics/demo-outbox.sqlite, so two clients need
// different names.
std::filesystem::path ClientRuntime::OutboxFile(const char* service) {
    return Engine::Application::PersistentDataPath() / "analytics" /
           (std::string(service) + "-outbox.sqlite");
}

void ClientRuntime::Reset() {
    Runtime() = RuntimeState{};
}

} // namespace Sdk
