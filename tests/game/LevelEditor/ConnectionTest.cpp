/*
 * Builds channels of line strokes in code and steps frames to check where the strokes lie and when
 * the water arrives. NewChannel supplies each channel with a linear 0.4 s fill curve,
 * StartWaterFillAnimation sets the water going, and the tests read stroke points or the arrival
 * counter after a chosen wait. The last two tests measure the whole fill with FillTime on fresh
 * channels, because a channel carries water once, and compare the time with the speed that the
 * experiment WaterFillSpeed gives.
 */
#include "LevelEditor/Connection.h"

#include "Modules/Utility/ABTestSystem/ABHelper.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Storage/PlayerPrefs.h"
#include "support/GameTest.h"
#include "support/ResourceFolder.h"

#include <optional>
#include <string>

namespace {

using LevelEditor::Connection;
using Modules::Utility::ABTestSystem::ABHelper;
using Modules::Utility::ABTestSystem::ABTestType;

constexpr float FILL_SECONDS = 0.4f;
constexpr glm::vec3 FROM{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 TO{2.0f, 0.0f, 0.0f};

// Two bottom strokes 0.1 apart and two water strokes 0.05 apart, filled in 0.4 s along a straight curve.
class ConnectionTest : public GameTest {
protected:
    // The GameTest base is fully constructed before this initializer runs, so the channel is
    // created inside a prepared engine.
    ConnectionTest() : channel(&NewChannel()) {}

    static Connection& NewChannel() {
        Engine::GameObject& root = Engine::GameObject::Create("Channel");
        auto& made = root.AddComponent<Connection>();
        for (int i = 0; i < 2; ++i) {
            made._bottomLines.emplace_back(Stroke(root));
            made._waterLines.emplace_back(Stroke(root));
        }
        made.bottomLinesOffset = 0.1f;
        made.waterLinesOffset = 0.05f;
        // Progress is proportional to time: 0.2 s of the 0.4 s gives 0.5, which puts the tip at x
        // = 1 between FROM and TO.
        made.waterFillCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, FILL_SECONDS, 1.0f);
        return made;
    }
    // Seconds from the start of a new channel's water to its arrival, to the step.
    static float FillTime() {
        // Counts whole frames until the callback fires, so the result can exceed the true time by
        // part of a step. The 2 s cap ends the loop for a channel that never reports, and the
        // caller's comparison then fails instead of hanging.
        int arrived = 0;
        NewChannel().StartWaterFillAnimation(FROM, TO, [&arrived] { ++arrived; });
        float waited = 0.0f;
        while (arrived == 0 && waited < 2.0f) {
            StepFrames(1, STEP);
            waited += STEP;
        }
        return waited;
    }

    static Engine::LineRenderer& Stroke(Engine::GameObject& root) {
        return Engine::GameObject::Create("Stroke", &root.GetTransform())
            .AddComponent<Engine::LineRenderer>();
    }
    std::function<void()> CountArrival() {
        // The count lives in the fixture, not the channel, so it can still be read after the
        // channel is destroyed.
        return [this] { ++arrivals; };
    }
    // Point 0 is the fixed start of a stroke and point 1 is its moving tip.
    glm::vec3 Water(size_t stroke, int point) const {
        return channel->_waterLines[stroke]->GetPosition(point);
    }

    Connection* channel = nullptr;
    int arrivals = 0;
};

TEST_F(ConnectionTest, TheBottomStrokesLieAlongTheChannelStackedByTheirSpacing) {
    channel->SetBottomLine(FROM, TO);
    for (size_t i = 0; i < 2; ++i) {
        const glm::vec3 lift{0.0f, 0.0f, 0.1f * static_cast<float>(i)};
        EXPECT_EQ(channel->_bottomLines[i]->GetPosition(0), FROM + lift);
        EXPECT_EQ(channel->_bottomLines[i]->GetPosition(1), TO + lift);
    }
}

TEST_F(ConnectionTest, WaterGrowsAboveTheBottomStrokesFromTheStartAndArrivesAfterTheFillTime) {
    channel->StartWaterFillAnimation(FROM, TO, CountArrival());
    // The channel counts as filled from the moment the water starts, well before the arrival is
    // reported.
    EXPECT_TRUE(channel->IsFilled());
    // Above both bottom strokes (2 x 0.1), then by the water spacing.
    const float lifts[] = {0.2f, 0.25f};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Water(i, 0), glm::vec3(0.0f, 0.0f, lifts[i]));
        EXPECT_EQ(Water(i, 1), Water(i, 0)) << "an empty stroke";
    }

    Wait(FILL_SECONDS / 2);
    EXPECT_NEAR(Water(0, 1).x, 1.0f, 1e-4f);
    EXPECT_EQ(Water(0, 0).x, 0.0f);
    // The waits add up to 0.38 s here and 0.41 s after the next one, which brackets the arrival at
    // 0.4 s.
    Wait(FILL_SECONDS / 2 - 0.02f);
    EXPECT_EQ(arrivals, 0);
    Wait(0.03f);
    EXPECT_EQ(arrivals, 1);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(Water(i, 1).x, 2.0f, 1e-5f);
        EXPECT_FLOAT_EQ(Water(i, 1).z, lifts[i]);
    }
}

TEST_F(ConnectionTest, AChannelCarriesWaterOnceWhicheverEndAsksAgain) {
    channel->StartWaterFillAnimation(FROM, TO, CountArrival());
    Wait(FILL_SECONDS + 0.05f);
    // The ends are swapped here; a second fill in this direction would leave the tip at x = 0
    // instead of 2.
    channel->StartWaterFillAnimation(TO, FROM, CountArrival());
    channel->StartWaterFillAnimation(FROM, TO, CountArrival());
    Wait(FILL_SECONDS + 0.05f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(Water(0, 1).x, 2.0f, 1e-5f) << "nothing drawn again";
}

TEST_F(ConnectionTest, WaterWithoutAnArrivalActionStillFills) {
    channel->StartWaterFillAnimation(FROM, TO, nullptr);
    Wait(FILL_SECONDS + 0.05f);
    EXPECT_TRUE(channel->IsFilled());
    EXPECT_NEAR(Water(1, 1).x, 2.0f, 1e-5f);
}

TEST_F(ConnectionTest, AChannelTornDownBeforeTheWaterArrivesNeverReportsTheArrival) {
    channel->StartWaterFillAnimation(FROM, TO, CountArrival());
    Wait(FILL_SECONDS / 2);
    Engine::DestroyImmediate(channel->GetGameObject());
    // Total time reaches 0.6 s, past the 0.4 s at which the arrival was due. Only the counter is
    // read from here on, since the channel is gone.
    Wait(FILL_SECONDS);
    EXPECT_EQ(arrivals, 0);
}

// The shipped experiment WaterFillSpeed changes play: its second variant fills every channel faster.
TEST_F(ConnectionTest, TheShippedWaterFillSpeedVariantsGiveDifferentFillTimes) {
    float times[2] = {};
    for (const int variant : {0, 1}) {
        ABHelper::SetABVariantId("WaterFillSpeed", variant);
        times[variant] = FillTime();
        // The expected time comes from the shipped value itself, so retuning the data keeps this
        // check valid. The tolerance covers counting in whole steps.
        EXPECT_NEAR(times[variant], FILL_SECONDS / ABHelper::GetABValue<float>(ABTestType::WaterFillSpeed),
                    1.5f * STEP)
            << "variant " << variant;
    }
    EXPECT_GT(times[0] - times[1], 2 * STEP);
}

// The player's variant divides the curve's time; data that cannot say, or a speed that is no positive
// number, leaves the curve's own time.
TEST_F(ConnectionTest, TheWaterFillSpeedVariantDividesTheFillTime) {
    ResourceFolder resources;
    // The value is inserted between quotes, so the same text can hold a number or a word such as
    // fast. Variant 0 keeps speed 1.0.
    const auto test = [](const char* fastValue) {
        return std::string(R"([{"Name": "WaterFillSpeed", "ParticipationRatio": 100, "Variants": [
            {"VariantID": 0, "Weight": 1, "Value": "1.0"}, {"VariantID": 1, "Weight": 1, "Value": ")") +
               fastValue + R"("}]}])";
    };
    const struct {
        const char* name;
        std::string tests;
        std::optional<int> variant;
        float seconds;
    } cases[] = {
        {"first variant", test("2.0"), 0, FILL_SECONDS},
        {"second variant", test("2.0"), 1, FILL_SECONDS / 2},
        {"undecided reads as the first", test("2.0"), std::nullopt, FILL_SECONDS},
        {"speed zero", test("0"), 1, FILL_SECONDS},
        {"no number", test("fast"), 1, FILL_SECONDS},
        {"no such test", "[]", 1, FILL_SECONDS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The data is in place before the reset, and the variant is set last, after the saved
        // preferences are wiped, so no case leans on the one before it.
        resources.WriteItemsAsset("ABTestData", c.tests);
        ABHelper::Reset();
        Engine::PlayerPrefs::DeleteAll();
        if (c.variant)
            ABHelper::SetABVariantId("WaterFillSpeed", *c.variant);
        EXPECT_NEAR(FillTime(), c.seconds, 1.5f * STEP);
    }
}

} // namespace
