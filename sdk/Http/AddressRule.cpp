/*
 * Decides whether a URL may be sent to, by letting libcurl parse it and then checking its scheme
 * and, for plain http, its host. An empty optional means permission, while a string is the reason
 * for refusal.
 */
#include "sdk/Http/AddressRule.h"

#include "engine/Platform/OnDemandLibrary.h"

#include <curl/curl.h>

#include <arpa/inet.h>

#include <memory>
#include <stdexcept>

namespace Sdk::Http {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

// Copies the text before freeing it, because curl_url_get hands over memory that curl_free must
// release. A missing part comes back as an empty string.
std::string Part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || text == nullptr)
        return {};
    std::string part = text;
    curl_free(text);
    return part;
}

bool IsLoopbackHost(std::string host) {
    if (host == "localhost")
        return true;
    // URLs write IPv6 hosts in brackets, which inet_pton does not accept, so "[::1]" becomes
    // "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

} // namespace

std::optional<std::string> CurlMissing() {
    try {
        Engine::OnDemandLibrary::Curl().Load();
        return std::nullopt;
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

std::optional<std::string> RefusalOf(const std::string& url) {
    // Must come first, since the URL parser used below is itself part of libcurl.
    if (auto missing = CurlMissing())
        return missing;
    Url parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return "not an address";
    const std::string scheme = Part(parsed.get(), CURLUPART_SCHEME);
    if (scheme == "https")
        return std::nullopt;
    if (scheme != "http")
        return "only https:// is sent (and http:// to this machine)";
    if (!IsLoopbackHost(Part(parsed.get(), CURLUPART_HOST)))
        return "plain http:// is sent only to a loopback address; use https://";
    return std::nullopt;
}

} // namespace Sdk::Http
