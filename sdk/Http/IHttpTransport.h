#pragma once

#include "sdk/Http/HttpExchange.h"

#include <future>

namespace Sdk::Http {

// Sends requests off the caller's thread. The answer is a future the caller polls (for example once a
// frame, with wait_for(0)) so that nothing of the exchange runs on, or waits in, the frame.
class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    // Returns at once. Requests are sent one at a time in the order given; every future is fulfilled,
    // with HttpOutcome::Cancelled when the transport goes away first.
    virtual std::future<HttpResponse> Send(HttpRequest request) = 0;
};

} // namespace Sdk::Http
