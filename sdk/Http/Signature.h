#pragma once

#include <string>

namespace Sdk::Http {

// Standard base64 (RFC 4648, padded) of the HMAC-SHA256 of data under key.
std::string HmacSha256Base64(const std::string& key, const std::string& data);

} // namespace Sdk::Http
