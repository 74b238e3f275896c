#pragma once

#include "sdk/Delivery/RetryPolicy.h"
#include "sdk/Http/IHttpTransport.h"

#include <chrono>
#include <filesystem>

namespace Sdk {

// What the analytics clients share: the one transport they send through, how they back off, and how long
// they may hold the quitting app to send what is left.
class ClientRuntime {
public:
    // Made on first use.
    static Http::IHttpTransport& Transport();
    static RetryPolicy NewRetryPolicy();
    // Tests shorten the back-off, which is seconds to minutes for the game.
    static void SetRetryDelays(RetryPolicy::Duration first, RetryPolicy::Duration longest);
    static std::chrono::milliseconds QuitFlushTime();
    // The data folder's file of a client's outbox.
    static std::filesystem::path OutboxFile(const char* service);

    static void Reset();
};

} // namespace Sdk
