/*
 * Runs a table of addresses through RefusalOf, which gives a reason when a request must not be
 * sent and nothing when it may. Https passes to any host, plain http only to loopback.
 */
#include "sdk/Http/AddressRule.h"

#include <gtest/gtest.h>

struct AddressCase {
    const char* url;
    bool sent;
};

class AddressRuleTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressRuleTest, HttpsAnywherePlainHttpOnlyToThisMachine) {
    const std::optional<std::string> refusal = Sdk::Http::RefusalOf(GetParam().url);
    EXPECT_EQ(!refusal.has_value(), GetParam().sent) << GetParam().url;
    if (refusal) {
        EXPECT_EQ(refusal->find("secret"), std::string::npos) << "the refusal never repeats the address";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressRuleTest,
    ::testing::Values(AddressCase{"https://api.example.com/v2/key/events", true},
                      AddressCase{"https://203.0.113.9:8443/mp/collect?api_secret=secret", true},
                      AddressCase{"http://127.0.0.1:8080/v2/key/init", true},
                      AddressCase{"http://127.45.6.7/", true}, AddressCase{"http://localhost:9/", true},
                      AddressCase{"http://[::1]:8080/", true}, AddressCase{"HTTP://127.0.0.1/", true},
                      AddressCase{"http://api.example.com/mp/collect?api_secret=secret", false},
                      AddressCase{"http://128.0.0.1/", false}, AddressCase{"http://10.0.0.1/", false},
                      // A name that merely starts like a loopback address is anybody's host.
                      AddressCase{"http://127.0.0.1.example.com/", false},
                      AddressCase{"http://localhost.example.com/", false},
                      AddressCase{"http://127.0.0.1@example.com/", false},
                      AddressCase{"http://example.com#@127.0.0.1/", false},
                      AddressCase{"http://[::ffff:10.0.0.1]/", false}, AddressCase{"ftp://127.0.0.1/", false},
                      AddressCase{"file:///etc/passwd", false}, AddressCase{"not an address", false},
                      AddressCase{"", false}));
