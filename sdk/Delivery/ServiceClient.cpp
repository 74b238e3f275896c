/*
 * Gives the delivery loop its outbox and the client itself as protocol, then checks the address
 * once: a refusal is logged as one error and switches the client off.
 */
#include "sdk/Delivery/ServiceClient.h"

#include "engine/Core/Log.h"
#include "sdk/Http/AddressRule.h"

namespace Sdk {

ServiceClient::ServiceClient(const char* service, const std::string& url, Http::IHttpTransport& transport,
                             RetryPolicy retry, const std::filesystem::path& outboxFile)
    : _outbox(outboxFile, OUTBOX_LIMIT), _loop(_outbox, *this, transport, retry) {
    if (auto refusal = Http::RefusalOf(url)) {
        std::string message = "[";
        message += service;
        message += "] the configured address is not used: ";
        message += *refusal;
        Engine::LogError(message);
        _enabled = false;
    }
}

} // namespace Sdk
