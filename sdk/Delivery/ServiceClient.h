#pragma once

#include "sdk/Delivery/DeliveryLoop.h"
#include "sdk/Delivery/Outbox.h"

#include <filesystem>
#include <string>

namespace Sdk {

// What every service client has: its outbox and the loop that sends it. A client whose address the
// transport would refuse stays off from the start.
class ServiceClient : public DeliveryProtocol {
public:
    static constexpr size_t OUTBOX_LIMIT = 5000;

    void Pump() { _loop.Pump(); }
    void Flush(DeliveryLoop::Clock::time_point deadline) { _loop.Flush(deadline); }
    ClientStatus Status() const { return _loop.Status(); }
    bool IsEnabled() const override { return _enabled; }

protected:
    // The service's name only labels its log lines; the address is never logged.
    ServiceClient(const char* service, const std::string& url, Http::IHttpTransport& transport,
                  RetryPolicy retry, const std::filesystem::path& outboxFile);

    Outbox _outbox;
    bool _enabled = true;

private:
    DeliveryLoop _loop;
};

} // namespace Sdk
