/*
 * Checks the Json helpers built on nlohmann's json: finding members without regard to case,
 * reading enums from numbers or names, and writing numbers. The lookup tests settle which
 * candidate wins when several match, and what an error must quote. The writing tests first pin
 * exact text for chosen values, then compare many random ones with std::to_chars and read them
 * back bit for bit.
 */
#include "engine/Storage/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace Engine {
namespace {

enum class Fruit { Apple = 0, Banana = 1, Cherry = 5 };
enum class Small : uint8_t { Zero, One };

// The tests hand this table to ReadEnum themselves, while Fruit's names come from the
// specialisation below.
constexpr std::array<Json::EnumName<Small>, 2> kSmallNames = {{{"Zero", Small::Zero}, {"One", Small::One}}};

// std::to_chars's plain form with ".0" where it would read as an integer.
template <typename Number>
std::string StandardShortest(Number value) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so the buffer cannot run out and the error code is not looked at.
    char buffer[64];
    std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    // 90 becomes "90.0" while "1e+06" stays. Right for finite values only, as "inf" and "nan"
    // would gain ".0" too; the caller skips those.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

} // namespace

// A specialisation cannot be declared inside the unnamed namespace, so that is closed before it
// and opened again after.
template <>
struct EnumNames<Fruit> {
    // "mode" and "Mode" differ only in case to show an exact match wins over an earlier case-insensitive one.
    static constexpr std::array<EnumName<Fruit>, 5> names = {{
        {"Apple", Fruit::Apple},
        {"Banana", Fruit::Banana},
        {"Cherry", Fruit::Cherry},
        {"Mode", Fruit::Apple},
        {"mode", Fruit::Cherry},
    }};
};

namespace {

using Json::json;
using Json::ordered_json;
using ::testing::HasSubstr;

class JsonTest : public ::testing::Test {
protected:
    // Three spellings of one name with different values, so the number found tells which member
    // matched. ordered_json keeps the order of the text, which decides the first match.
    const ordered_json _object = ordered_json::parse(R"({"name":1,"Name":2,"NAME":3,"other":4})");
};

TEST_F(JsonTest, FindMemberPrefersExactNameThenFirstIgnoringCase) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"Name", 2}, {"NAME", 3}, {"nAmE", 1}, {"OTHER", 4}, {"names", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        const ordered_json* member = Json::FindMember(_object, name);
        // Stops the test on a mismatch, so the dereference below has a member to read.
        ASSERT_EQ(member != nullptr, expected.has_value());
        if (expected) {
            EXPECT_EQ(*member, *expected);
        }
    }
    EXPECT_EQ(Json::FindMember(ordered_json::array({1}), "name"), nullptr);

    // Plain json sorts its keys, and "Speed" sorts before "speed". "SPEED" matches neither exactly
    // and so takes the first, 1.
    const json unordered = json::parse(R"({"Speed":1,"speed":2})");
    EXPECT_EQ(Json::Member(unordered, "speed"), 2);
    EXPECT_EQ(Json::Member(unordered, "SPEED"), 1);
}

TEST_F(JsonTest, MissingMemberErrorNamesIt) {
    try {
        (void)Json::Member(_object, "missing");
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"missing\""));
    }
}

TEST_F(JsonTest, ReadEnumTakesNumbersAndNamesInAnyCase) {
    // Numbers without a name pass through, so 3 and -2 become enum values of that number. "MODE"
    // equals no name exactly and takes the first match ignoring case, "Mode", which is Apple.
    const std::pair<json, Fruit> cases[] = {
        {0, Fruit::Apple},          {5, Fruit::Cherry},
        {3, static_cast<Fruit>(3)}, {-2, static_cast<Fruit>(-2)},
        {"Banana", Fruit::Banana},  {"bAnAnA", Fruit::Banana},
        {"mode", Fruit::Cherry},    {"Mode", Fruit::Apple},
        {"MODE", Fruit::Apple},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value.dump());
        EXPECT_EQ(Json::ReadEnum<Fruit>(value), expected);
        EXPECT_EQ(Json::ReadEnum<Fruit>(ordered_json(value)), expected);
    }
    EXPECT_EQ(Json::ReadEnum<Small>(json("one"), kSmallNames), Small::One);
}

TEST_F(JsonTest, ReadEnumRejectsUnknownNamesAndNonIntegersNamingTheValue) {
    // 1.0 is refused although it is whole: what counts is that the document holds a floating-point
    // number, not its value.
    const std::pair<json, const char*> cases[] = {
        {"Durian", "\"Durian\""}, {"", "\"\""}, {2.5, "2.5"}, {1.0, "1.0"}, {true, "true"}, {nullptr, "null"},
    };
    for (const auto& [value, shown] : cases) {
        SCOPED_TRACE(value.dump());
        try {
            (void)Json::ReadEnum<Fruit>(value);
            // Records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(shown));
        }
    }
    // Small is stored in a uint8_t, where a bare cast would turn 256 into 0, a valid Zero, and -1
    // into 255.
    for (const json& outOfRange : {json(256), json(-1)})
        EXPECT_THROW((void)Json::ReadEnum<Small>(outOfRange, kSmallNames), std::runtime_error) << outOfRange;
}

TEST_F(JsonTest, WriteIsCompactKeepsOrderAndEscapesAsNlohmann) {
    const std::string text = R"({"z":1,"a":[true,false,null],"m":{"y":"q\"\\\n\u0001)"
                             "\xC3\xA9"
                             R"(/","b":-9223372036854775808},"u":18446744073709551615,"e":{},"f":[]})";
    const ordered_json document = ordered_json::parse(text);
    EXPECT_EQ(Json::Write(document), text);
    EXPECT_EQ(Json::Write(document), document.dump());
}

TEST_F(JsonTest, FloatsAreWrittenShortestWithAFractionOrExponent) {
    const std::pair<float, const char*> cases[] = {
        {1.0f, "1.0"},
        {90.0f, "90.0"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {1e-7f, "1e-07"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {16777216.0f, "16777216.0"},
        {3.4028235e38f, "3.4028235e+38"},
        {std::numeric_limits<float>::infinity(), "null"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Json::WriteFloat(value), expected);
        // 0.1f merely widened to double would be written as 0.10000000149011612. FloatNumber must
        // give a number that a document writes as the float's own short text, 0.1.
        EXPECT_EQ(Json::Write(ordered_json::array({Json::FloatNumber(value)})),
                  std::string("[") + expected + "]")
            << "a float field in a document";
    }
}

TEST_F(JsonTest, DoublesAreWrittenAsTheShortestTextThatReadsBackTheSameDouble) {
    // The shorter of plain and exponent form is used, and plain on a tie: 1e+06 beats 1000000,
    // 123456789012 beats 1.23456789012e+11, and 0.001 is as long as 1e-03 and so stays plain.
    const std::pair<double, const char*> cases[] = {
        {0.123456789, "0.123456789"},
        {0.1 + 0.2, "0.30000000000000004"},
        {static_cast<double>(0.3f), "0.30000001192092896"},
        {-0.5, "-0.5"},
        {1e-300, "1e-300"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {0.001, "0.001"},
        {1e-5, "1e-05"},
        {1e6, "1e+06"},
        {123456789012.0, "123456789012.0"},
        {-0.0, "-0.0"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Json::Write(ordered_json::array({value})), std::string("[") + expected + "]");
}

// Against the standard library's shortest form, which this build has: the same text for any bits.
TEST_F(JsonTest, NumbersAreWrittenAsTheStandardShortestFormAndReadBackBitExact) {
    // The fixed seed gives the same bit patterns in each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int trial = 0; trial < 4000; ++trial) {
        const auto bits = random();
        const auto number = std::bit_cast<double>(bits);
        const auto single = std::bit_cast<float>(static_cast<uint32_t>(bits));
        // Infinities and NaNs are written as null and have no number to read back.
        if (!std::isfinite(number) || !std::isfinite(single))
            continue;
        const std::string text = Json::Write(json(number));
        EXPECT_EQ(text, StandardShortest(number));
        EXPECT_EQ(std::bit_cast<uint64_t>(json::parse(text).get<double>()), bits) << text;
        EXPECT_EQ(Json::WriteFloat(single), StandardShortest(single));
        EXPECT_EQ(static_cast<float>(Json::FloatNumber(single)), single) << Json::WriteFloat(single);
    }
}

TEST_F(JsonTest, WrittenFloatsReadBackBitExact) {
    // 16777217 has no float of its own and is rounded to 16777216 before the test sees it.
    const float values[] = {
        0.3f,        16777217.0f, 3.4028235e38f, 1.17549435e-38f, std::numeric_limits<float>::denorm_min(),
        0.1f + 0.2f, 123456.79f,  -2.5e-10f,     1e-7f,           std::nextafter(1.0f, 2.0f),
        -0.0f,
    };
    for (float value : values) {
        const std::string text = Json::WriteFloat(value);
        SCOPED_TRACE(text);
        // Without a point or exponent nlohmann would read an integer, and -0 would lose its sign.
        EXPECT_NE(text.find_first_of(".eE"), std::string::npos);
        const float parsed = static_cast<float>(json::parse(text).get<double>());
        // The text is rounded to a double and then to a float, and must still reach the same
        // float. Bits are compared because -0.0 == 0.0 would hide a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(parsed), std::bit_cast<uint32_t>(value));
    }
}

} // namespace
} // namespace Engine
