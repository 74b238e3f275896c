/*
 * Moves events from the outbox to a service with at most one request under way. Pump first
 * collects a finished answer, then starts the next request unless one is still running or a retry
 * is not yet due. The set _inFlight marks that _answer holds a future to wait on.
 */
#include "sdk/Delivery/DeliveryLoop.h"

#include <thread>
#include <utility>

namespace Sdk {

DeliveryLoop::DeliveryLoop(Outbox& outbox, DeliveryProtocol& protocol, Http::IHttpTransport& transport,
                           RetryPolicy retry)
    : _outbox(outbox), _protocol(protocol), _transport(transport), _retry(retry) {}

void DeliveryLoop::Pump(Clock::time_point now) {
    if (_inFlight)
        TakeAnswer(now);
    if (_inFlight || (_retryAt && now < *_retryAt))
        return;
    _retryAt.reset();
    StartNext();
}

void DeliveryLoop::TakeAnswer(Clock::time_point now) {
    if (_answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    const Http::HttpResponse response = _answer.get();
    const Delivery delivery = std::move(*std::exchange(_inFlight, std::nullopt));
    const Judgement judgement = _protocol.Judge(delivery, response);
    if (!judgement.error.empty())
        _lastError = judgement.error;
    if (judgement.retry) {
        // The entries stay in the outbox, so NextDelivery can offer them again.
        _retryAt = now + _retry.NextDelay();
        return;
    }
    // Refused entries come here too: the service did answer, so the back-off starts afresh.
    _retry.Succeeded();
    _outbox.Remove(delivery.entryIds);
}

void DeliveryLoop::StartNext() {
    if (!_protocol.IsEnabled())
        return;
    std::optional<Delivery> next = _protocol.NextDelivery(_outbox);
    if (!next)
        return;
    _answer = _transport.Send(next->request);
    _inFlight = std::move(next);
}

void DeliveryLoop::Flush(Clock::time_point deadline) {
    // Pumps once even if the deadline has already passed.
    for (Pump(); Clock::now() < deadline; Pump()) {
        if (_inFlight) {
            // Out of time: the entries were not removed, so they remain in the outbox file.
            if (_answer.wait_until(deadline) != std::future_status::ready)
                return;
        } else if (_retryAt && *_retryAt <= deadline) {
            std::this_thread::sleep_until(*_retryAt);
        } else {
            return;
        }
    }
}

ClientStatus DeliveryLoop::Status() const {
    ClientStatus status;
    // Checked first, so a disabled service shows as off even while a request is running.
    if (!_protocol.IsEnabled())
        status.state = ClientStatus::State::Off;
    else if (_inFlight)
        status.state = ClientStatus::State::Sending;
    else if (_retryAt)
        status.state = ClientStatus::State::WaitingToRetry;
    else
        status.state = ClientStatus::State::Idle;
    status.retryAt = _retryAt.value_or(Clock::time_point{});
    status.outboxLength = _outbox.Size();
    status.droppedCount = _outbox.DroppedCount();
    status.lastError = _lastError;
    return status;
}

} // namespace Sdk
