#include "sdk/Http/Signature.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace Sdk::Http {

std::string HmacSha256Base64(const std::string& key, const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest,
             &digestLength) == nullptr)
        throw std::runtime_error("HMAC-SHA256 failed");
    // Four characters for every three bytes, rounded up, and the terminating zero EVP_EncodeBlock writes.
    std::string encoded(4 * ((digestLength + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), digest,
                                        static_cast<int>(digestLength));
    encoded.resize(static_cast<std::size_t>(written));
    return encoded;
}

} // namespace Sdk::Http
