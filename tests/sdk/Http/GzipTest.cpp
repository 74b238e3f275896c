/*
 * Checks unpacking against bytes written by the gzip tool, packing and unpacking against each
 * other, and then input the unpacker has to refuse. Gunzip takes the largest size it may produce
 * and gives no value for anything but one complete stream within it.
 */
#include "sdk/Http/Gzip.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// `printf 'hello, gzip\n' | gzip -n`: what another gzip writes, so both directions are checked against more
// than this code's own idea of the format.
const std::string GZIP_TOOL_OUTPUT = {'\x1f', '\x8b', '\x08', '\x00', '\x00', '\x00', '\x00', '\x00',
                                      '\x00', '\x03', '\xcb', '\x48', '\xcd', '\xc9', '\xc9', '\xd7',
                                      '\x51', '\x48', '\xaf', '\xca', '\x2c', '\xe0', '\x02', '\x00',
                                      '\x86', '\x1f', '\x82', '\xa4', '\x0c', '\x00', '\x00', '\x00'};

std::string RandomBytes(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

} // namespace

TEST(GzipTest, UnpacksWhatTheGzipToolWrote) {
    EXPECT_EQ(Sdk::Http::Gunzip(GZIP_TOOL_OUTPUT, 1024), "hello, gzip\n");
}

TEST(GzipTest, PacksInTheGzipFormatAndBackForEmptyTextAndIncompressibleBytes) {
    for (const std::string& data : {std::string(), std::string(100000, 'a'), RandomBytes(70000)}) {
        const std::string packed = Sdk::Http::Gzip(data);
        // A gzip stream is at least a 10-byte header and an 8-byte trailer.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed.substr(0, 3), "\x1f\x8b\x08") << "gzip's magic and deflate";
        // The limit equals the exact size, so output that just fits must pass, down to a limit of
        // 0 for the empty text.
        EXPECT_EQ(Sdk::Http::Gunzip(packed, data.size()), data);
    }
}

TEST(GzipTest, RefusesWhatIsNotOneWholeStreamOrUnpacksPastTheLimit) {
    const std::string packed = Sdk::Http::Gzip(std::string(5000, 'x'));
    EXPECT_EQ(Sdk::Http::Gunzip("{\"plain\": \"json\"}", 1 << 20), std::nullopt);
    // Drops half of the 8-byte trailer: all the data is there, its length field is not.
    EXPECT_EQ(Sdk::Http::Gunzip(packed.substr(0, packed.size() - 4), 1 << 20), std::nullopt) << "cut short";
    EXPECT_EQ(Sdk::Http::Gunzip(packed + "trailing", 1 << 20), std::nullopt);
    EXPECT_EQ(Sdk::Http::Gunzip(packed, 4999), std::nullopt) << "a small body that unpacks large";
    EXPECT_EQ(Sdk::Http::Gunzip("", 1 << 20), std::nullopt);
}
