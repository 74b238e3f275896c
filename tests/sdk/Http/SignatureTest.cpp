#include "sdk/Http/Signature.h"

#include <gtest/gtest.h>

struct SignatureCase {
    std::string key;
    std::string data;
    std::string base64;
};

class SignatureTest : public ::testing::TestWithParam<SignatureCase> {};

// RFC 4231's test cases 2 and 6 (a key longer than SHA-256's block, which HMAC hashes first) and the empty
// key and data, in base64 as the category service's Authorization header carries them.
TEST_P(SignatureTest, MatchesTheStandardsVectors) {
    EXPECT_EQ(Sdk::Http::HmacSha256Base64(GetParam().key, GetParam().data), GetParam().base64);
}

INSTANTIATE_TEST_SUITE_P(
    Rfc4231, SignatureTest,
    ::testing::Values(
        SignatureCase{"Jefe", "what do ya want for nothing?", "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM="},
        SignatureCase{std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
                      "YOQxWR7gtn8Niiaqy/W3f44LxiE3KMUUBUYEDw7jf1Q="},
        SignatureCase{"", "", "thNnmggU2ex3L5XXeMNfxf8Wl8STcVZTxscSFEKSxa0="}));
