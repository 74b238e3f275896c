#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Sdk::Http {

// The gzip format (RFC 1952), as HTTP's Content-Encoding: gzip carries it.
std::string Gzip(const std::string& data);
// Nothing when the data is not one whole gzip stream or unpacks to more than maxBytes.
std::optional<std::string> Gunzip(const std::string& data, std::size_t maxBytes);

} // namespace Sdk::Http
