#include "sdk/Http/Signature.h"

#include "engine/Platform/OnDemandLibrary.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace Sdk::Http {
namespace {

// libcrypto's three functions are looked up when the first body is signed, so a run without a configured
// client never maps the library (a fifth of a headless run's memory).
using Slot = Engine::OnDemandLibrary::Slot;
Slot hmacSlot = nullptr;
Slot sha256Slot = nullptr;
Slot encodeBlockSlot = nullptr;

Engine::OnDemandLibrary& Crypto() {
    static const char* const files[] = {"libcrypto.so.3", "libcrypto.so"};
    static const Engine::OnDemandLibrary::Function functions[] = {
        {"HMAC", &hmacSlot}, {"EVP_sha256", &sha256Slot}, {"EVP_EncodeBlock", &encodeBlockSlot}};
    static Engine::OnDemandLibrary library("OpenSSL crypto", files, functions);
    return library;
}

template <typename Function>
Function* As(Slot slot) {
    return reinterpret_cast<Function*>(slot);
}

} // namespace

std::string HmacSha256Base64(const std::string& key, const std::string& data) {
    Crypto().Load();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    const EVP_MD* sha256 = As<decltype(EVP_sha256)>(sha256Slot)();
    if (As<decltype(HMAC)>(hmacSlot)(sha256, key.data(), static_cast<int>(key.size()),
                                     reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest,
                                     &digestLength) == nullptr)
        throw std::runtime_error("HMAC-SHA256 failed");
    // Four characters for every three bytes, rounded up, and the terminating zero EVP_EncodeBlock writes.
    std::string encoded(4 * ((digestLength + 2) / 3) + 1, '\0');
    const int written = As<decltype(EVP_EncodeBlock)>(encodeBlockSlot)(
        reinterpret_cast<unsigned char*>(encoded.data()), digest, static_cast<int>(digestLength));
    encoded.resize(static_cast<std::size_t>(written));
    return encoded;
}

} // namespace Sdk::Http
