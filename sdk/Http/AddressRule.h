#pragma once

#include <optional>
#include <string>

namespace Sdk::Http {

// Why the transport will not send to this address, or nothing when it may: https:// anywhere, plain
// http:// only to a loopback host (127.0.0.0/8, ::1, localhost), since anything else on the way could read
// or change what is sent; and nothing is sent where libcurl cannot be loaded. The answer never repeats the
// address, which may carry keys.
std::optional<std::string> RefusalOf(const std::string& url);

// The loader's reason when libcurl cannot be mapped, or nothing once it is. It is mapped on first need, so
// a run without a configured client never maps it and the thirty libraries it pulls in.
std::optional<std::string> CurlMissing();

} // namespace Sdk::Http
