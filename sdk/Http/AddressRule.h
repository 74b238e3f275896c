#pragma once

#include <optional>
#include <string>

namespace Sdk::Http {

// Why the transport will not send to this address, or nothing when it may: https:// anywhere, plain
// http:// only to a loopback host (127.0.0.0/8, ::1, localhost), since anything else on the way could read
// or change what is sent. The answer never repeats the address, which may carry keys.
std::optional<std::string> RefusalOf(const std::string& url);

} // namespace Sdk::Http
