#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace Sdk::Http {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    // Only https://, or http:// to a loopback address (tests and the local collector).
    std::string url;
    Headers headers;
    // Sent as a POST when not empty, otherwise the request is a GET.
    std::string body;
    // What logs and errors call this request in place of its address, which may carry keys.
    std::string label;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{20000};
};

enum class HttpOutcome {
    Answered,        // the server answered; see status
    Refused,         // never sent: the address breaks the transport's rules
    ConnectTimedOut, // no connection within connectTimeout
    TimedOut,        // connected, but no whole answer within totalTimeout
    NetworkError,    // name lookup, connection, TLS (a certificate that does not verify among them)
    Cancelled,       // the transport was shut down before an answer came
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Cancelled;
    // The HTTP status when answered, 0 otherwise.
    int status = 0;
    std::string body;
    // Why there is no answer, for a log line; never holds the request's address.
    std::string error;
};

} // namespace Sdk::Http
