#include "LevelEditor/Connection.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "support/GameTest.h"

#include <optional>

namespace {

using LevelEditor::Connection;

constexpr float FILL_SECONDS = 0.4f;
constexpr float STEP = 0.01f;
constexpr glm::vec3 FROM{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 TO{2.0f, 0.0f, 0.0f};

// Two bottom strokes 0.1 apart and two water strokes 0.05 apart, filled in 0.4 s along a straight curve.
class ConnectionTest : public GameTest {
protected:
    ConnectionTest() {
        Engine::GameObject& root = Engine::GameObject::Create("Channel");
        channel = &root.AddComponent<Connection>();
        for (int i = 0; i < 2; ++i) {
            channel->_bottomLines.emplace_back(Stroke(root));
            channel->_waterLines.emplace_back(Stroke(root));
        }
        channel->bottomLinesOffset = 0.1f;
        channel->waterLinesOffset = 0.05f;
        channel->waterFillCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, FILL_SECONDS, 1.0f);
    }

    static Engine::LineRenderer& Stroke(Engine::GameObject& root) {
        return Engine::GameObject::Create("Stroke", &root.GetTransform())
            .AddComponent<Engine::LineRenderer>();
    }
    static void Wait(float seconds) { StepFrames(static_cast<int>(std::lround(seconds / STEP)), STEP); }
    std::function<void()> CountArrival() {
        return [this] { ++arrivals; };
    }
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
    Wait(FILL_SECONDS);
    EXPECT_EQ(arrivals, 0);
}

} // namespace
