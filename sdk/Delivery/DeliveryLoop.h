#pragma once

#include "sdk/Delivery/ClientStatus.h"
#include "sdk/Delivery/Outbox.h"
#include "sdk/Delivery/RetryPolicy.h"
#include "sdk/Http/IHttpTransport.h"

#include <chrono>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace Sdk {

// One request of a client with the outbox entries it carries (none for a request of the client's own).
struct Delivery {
    Http::HttpRequest request;
    std::vector<int64_t> entryIds;
};

// What an answer means for the entries of its request.
struct Judgement {
    // False: the service answered for every entry, taken or refused for good, and they leave the outbox.
    bool retry = false;
    // Why the request failed or what was refused; empty when all went well.
    std::string error;
};

// How one service is spoken to; the loop around it is the same for every service.
class DeliveryProtocol {
public:
    virtual ~DeliveryProtocol() = default;
    // The next request to make, or none when there is nothing to send now.
    virtual std::optional<Delivery> NextDelivery(const Outbox& outbox) = 0;
    virtual Judgement Judge(const Delivery& delivery, const Http::HttpResponse& response) = 0;
    // False once the service has said it takes nothing from this game.
    virtual bool IsEnabled() const { return true; }
};

// Sends a client's outbox one request at a time: the request runs on the transport's worker, its answer is
// taken by a later Pump, and the entries leave the outbox only when the service has answered for them.
// Network errors and retryable answers wait out the retry policy before the same entries go again.
class DeliveryLoop {
public:
    using Clock = std::chrono::steady_clock;
    DeliveryLoop(Outbox& outbox, DeliveryProtocol& protocol, Http::IHttpTransport& transport,
                 RetryPolicy retry);

    // Main thread: takes the answer that arrived, then starts the next request when one is due.
    void Pump(Clock::time_point now = Clock::now());
    // Pumps until nothing is left to send, a retry is due later than the deadline, or the deadline passes.
    void Flush(Clock::time_point deadline);
    ClientStatus Status() const;

private:
    void TakeAnswer(Clock::time_point now);
    void StartNext();

    Outbox& _outbox;
    DeliveryProtocol& _protocol;
    Http::IHttpTransport& _transport;
    RetryPolicy _retry;
    std::optional<Delivery> _inFlight;
    std::future<Http::HttpResponse> _answer;
    std::optional<Clock::time_point> _retryAt;
    std::string _lastError;
};

} // namespace Sdk
