/*
 * Tests two static random streams, Random for the game and InstallRandom for the installation,
 * through their float, int and UUID draws. Range tests sample many values and check bounds and
 * coverage, while sequence tests reseed a stream and compare the draws it gives. Both streams are
 * shared by the whole process, so the fixture resets them around tests and the order of seeding
 * and drawing inside a test matters.
 */
#include "engine/Core/Random.h"

#include "support/UuidFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <set>
#include <string>
#include <vector>

namespace Engine {
namespace {

// With ten equal buckets, 20000 draws put about 2000 in each; the coverage check asks for more
// than 20000 / 20 = 1000, far from normal scatter.
constexpr int DRAWS = 20000;

class RandomTest : public ::testing::Test {
protected:
    // Reset returns the game stream to its default seed, so the statistical checks see the same
    // draws on every run.
    void SetUp() override { Random::Reset(); }
    void TearDown() override {
        Random::Reset();
        InstallRandom::Reset();
    }
};

// Draws of every kind from one stream, for comparing sequences.
template <typename Stream>
std::vector<std::string> DrawMix() {
    // Twenty rounds of a float, an int and a UUID give 60 strings, so a shift in any kind of draw
    // shows up when two results are compared.
    std::vector<std::string> values;
    for (int i = 0; i < 20; ++i) {
        values.push_back(std::to_string(Stream::Range(0.0f, 100.0f)));
        values.push_back(std::to_string(Stream::Range(0, 1000)));
        values.push_back(Stream::NewUuid());
    }
    return values;
}

TEST_F(RandomTest, FloatRangeStaysInsideTheClosedRangeAndCoversIt) {
    struct Case {
        float min, max;
    };
    // The fourth case has its bounds swapped and must still cover -3 to 3. In the last one, max -
    // min does not fit in a float.
    const Case cases[] = {{0.0f, 1.0f}, {-5.0f, 5.0f}, {10.0f, 10.5f}, {3.0f, -3.0f}, {-FLT_MAX, FLT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        const float lo = std::min(c.min, c.max);
        const float hi = std::max(c.min, c.max);
        std::vector<int> tenths(10, 0);
        for (int i = 0; i < DRAWS; ++i) {
            const float value = Random::Range(c.min, c.max);
            ASSERT_GE(value, lo);
            ASSERT_LE(value, hi);
            // Worked out in double because the widest span, twice FLT_MAX, would become infinite
            // in float.
            const double fraction = (static_cast<double>(value) - lo) / (static_cast<double>(hi) - lo);
            // A value equal to hi gives a fraction of 1.0 and index 10; the cap counts it in the
            // last bucket.
            ++tenths[std::min(9, static_cast<int>(fraction * 10.0))];
        }
        for (int count : tenths)
            EXPECT_GT(count, DRAWS / 20) << "a tenth of the range is under-drawn";
    }
}

TEST_F(RandomTest, FloatRangeOfOnePointAndValueInUnitRange) {
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    double sum = 0.0;
    for (int i = 0; i < DRAWS; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
    }
    // The mean of this many uniform draws strays by about 0.002, so a tolerance of 0.02 catches
    // bias without tripping on chance.
    EXPECT_NEAR(sum / DRAWS, 0.5, 0.02);
}

TEST_F(RandomTest, IntRangeDrawsEveryValueBelowMaxAndNeverMax) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 1}, {0, 4}, {-3, 3}, {100, 107}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < DRAWS; ++i) {
            const int value = Random::Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        // The bounds were checked on each draw, so a matching count means that no value was
        // missed: {-3, 3} must yield six.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min));
    }
}

TEST_F(RandomTest, IntRangeEdges) {
    struct Case {
        int min, max;
    };
    // Empty ranges give min; the full int range must not overflow.
    const Case empty[] = {{5, 5}, {7, 2}, {INT_MAX, INT_MIN}};
    for (const Case& c : empty)
        EXPECT_EQ(Random::Range(c.min, c.max), c.min);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // This range spans 2^32 - 1 values, more than an int can count; seeing both signs shows
        // the span did not wrap.
        const int value = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(RandomTest, SeedReproducesTheSequence) {
    const auto draw = DrawMix<Random>;
    Random::Seed(42);
    const auto first = draw();
    Random::Seed(43);
    const auto other = draw();
    // Seed 42 is used again after another seed has been drawn from, so a match means that seeding
    // replaces the entire state.
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    EXPECT_NE(other, first);
    Random::Reset();
    const auto afterReset = draw();
    Random::Seed(Random::DEFAULT_SEED);
    EXPECT_EQ(draw(), afterReset);
}

TEST_F(RandomTest, UuidsAreDistinctVersion4InCanonicalForm) {
    std::set<std::string> seen;
    std::set<char> variants;
    for (int i = 0; i < 2000; ++i) {
        const std::string uuid = Random::NewUuid();
        ASSERT_TRUE(IsCanonicalUuidV4(uuid)) << uuid;
        // In the 8-4-4-4-12 layout, index 19 is the first digit of the fourth group. Its top two
        // bits are fixed to 10, which leaves 8, 9, a and b.
        variants.insert(uuid[19]);
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 2000u);
    EXPECT_EQ(variants.size(), 4u) << "variant bits must keep the two low bits random";
}

// The install stream follows only its own seed: the game's seed neither sets it nor is moved by its draws,
// and without an injected seed every process start (and Reset) draws a different sequence.
TEST_F(RandomTest, TheInstallStreamIsApartFromTheGamesSeed) {
    Random::Seed(1);
    InstallRandom::Seed(7);
    const auto installDraws = DrawMix<InstallRandom>();
    const auto gameDraws = DrawMix<Random>();

    // The game's seed is repeated while the install's changes, so a difference in install draws
    // can come from its own seed alone.
    Random::Seed(1);
    InstallRandom::Seed(8);
    EXPECT_NE(DrawMix<InstallRandom>(), installDraws)
        << "the game's seed does not decide the install's draws";
    EXPECT_EQ(DrawMix<Random>(), gameDraws) << "install draws in between do not shift the game's";

    Random::Seed(2);
    InstallRandom::Seed(7);
    EXPECT_EQ(DrawMix<InstallRandom>(), installDraws) << "an injected seed reproduces them";

    InstallRandom::Reset();
    const auto afterReset = DrawMix<InstallRandom>();
    InstallRandom::Reset();
    EXPECT_NE(DrawMix<InstallRandom>(), afterReset) << "each reset takes a fresh seed from the device";
}

} // namespace
} // namespace Engine
