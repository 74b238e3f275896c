#pragma once

#include "sdk/Http/IHttpTransport.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

namespace Sdk::Http {

// The network transport: libcurl on one worker thread of its own. TLS certificates and host names are
// always verified against the system's authorities, redirects are not followed, and an answer larger
// than MAX_ANSWER_BYTES is cut off as an error.
class CurlTransport final : public IHttpTransport {
public:
    static constexpr std::size_t MAX_ANSWER_BYTES = 1 << 20;

    CurlTransport();
    // Cancels what is queued and what is in flight without waiting for the network.
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    std::future<HttpResponse> Send(HttpRequest request) override;

private:
    struct Pending {
        HttpRequest request;
        std::promise<HttpResponse> answer;
    };

    void Work();
    HttpResponse Perform(const HttpRequest& request);

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Pending> _queue;
    bool _stopping = false;
    // The worker's libcurl multi handle, woken from other threads when a request comes or the end does.
    void* _multi = nullptr;
    std::thread _worker;
};

} // namespace Sdk::Http
