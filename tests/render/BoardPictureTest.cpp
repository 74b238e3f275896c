#include "GameRenderTest.h"
#include "RenderPixels.h"

#include "LevelEditor/Flower.h"
#include "LevelEditor/GameController.h"
#include "LevelEditor/Tunnel.h"
#include "engine/Render/LineRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using RenderPixels::Live;
using RenderPixels::PositionOf;
using RenderPixels::ShadedDistance;
using RenderPixels::ToUnit;

// Boxed flowers, and channels meeting at a source and at junctions.
constexpr int32_t CRATES_AND_BENDS_LEVEL = 12;
// A log by the source, its first two flowers of two colours.
constexpr int32_t TUNNEL_LEVEL = 8;
constexpr int SETTLE_FRAMES = 90;

} // namespace

class BoardPictureTest : public GameRenderTest {
protected:
    // Pixels on screen within half of a world square around centre that show the colour.
    int CountColorAround(const Engine::PixelImage& image, glm::vec3 centre, float half, glm::vec3 color) {
        const glm::ivec2 low = OnScreen(centre - glm::vec3(half, half, 0.0f));
        const glm::ivec2 high = OnScreen(centre + glm::vec3(half, half, 0.0f));
        int count = 0;
        for (int y = std::max(0, std::min(low.y, high.y));
             y <= std::min(image.height - 1, std::max(low.y, high.y)); ++y)
            for (int x = std::max(0, std::min(low.x, high.x));
                 x <= std::min(image.width - 1, std::max(low.x, high.x)); ++x)
                count += ShadedDistance(ToUnit(image.At(x, y)), color) < 0.06f ? 1 : 0;
        return count;
    }
};

TEST_F(BoardPictureTest, AClosedCrateShowsNoneOfTheColourInside) {
    StartLevel(CRATES_AND_BENDS_LEVEL);
    StepFrames(SETTLE_FRAMES);
    const Engine::PixelImage image = Frame();
    int crates = 0;
    for (const LevelEditor::Flower* flower : Live<LevelEditor::Flower>()) {
        if (!flower->IsClosed || !flower->closeObject->IsActiveSelf())
            continue;
        ++crates;
        // Inside the walls, on the lid.
        EXPECT_EQ(CountColorAround(image, PositionOf(*flower), 0.36f, flower->GetMaterial().GetColor()), 0)
            << "flower " << flower->Id;
    }
    EXPECT_GE(crates, 2);
}

// Where the channels of a source or a junction turn, the outside of the turn is channel, not lawn.
TEST_F(BoardPictureTest, ChannelsMeetingAtAnAngleLeaveNoGapOutsideTheTurn) {
    StartLevel(CRATES_AND_BENDS_LEVEL);
    StepFrames(SETTLE_FRAMES);
    const Engine::PixelImage image = Frame();
    std::vector<glm::vec3> channelColors;
    for (const Engine::LineRenderer* stroke : Live<Engine::LineRenderer>())
        channelColors.push_back(stroke->GetColor());
    const auto isChannel = [&channelColors](glm::u8vec4 pixel) {
        return std::any_of(channelColors.begin(), channelColors.end(),
                           [pixel](glm::vec3 color) { return glm::distance(ToUnit(pixel), color) < 0.1f; });
    };
    const LevelEditor::GameController& controller = *LevelEditor::GameController::Ins();
    int turns = 0;
    for (const auto& [id, node] : controller.nodes) {
        // Flowers and logs stand over their joints.
        if (node->Type != LevelEditor::NodeType::Start && node->Type != LevelEditor::NodeType::Dummy)
            continue;
        glm::vec3 inward(0.0f);
        for (const auto& [key, connection] : controller.GetConnections(id)) {
            const int32_t other = key.first == id ? key.second : key.first;
            inward += glm::normalize(PositionOf(**controller.nodes.Find(other)) - PositionOf(*node));
        }
        if (glm::length(inward) < 0.2f)
            continue;
        ++turns;
        const glm::ivec2 outside = OnScreen(PositionOf(*node) - glm::normalize(inward) * 0.12f);
        ASSERT_TRUE(IsInside(image, outside));
        EXPECT_TRUE(isChannel(image.At(outside.x, outside.y))) << "node " << id;
    }
    EXPECT_GE(turns, 2);
}

// Right after a tap the leaving flower is seen whole: the one coming next stays out of it.
TEST_F(BoardPictureTest, TheNextFlowerInALogStaysApartFromTheOneLeaving) {
    StartLevel(TUNNEL_LEVEL);
    StepFrames(SETTLE_FRAMES);
    const auto tunnels = Live<LevelEditor::Tunnel>();
    ASSERT_EQ(tunnels.size(), 1u);
    LevelEditor::Tunnel& tunnel = *tunnels.front();
    LevelEditor::Flower& leaving = *tunnel.CurrentFlower;
    tunnel.OnTap();
    ASSERT_NE(tunnel.CurrentFlower.Get(), &leaving);
    const glm::vec3 next = tunnel.CurrentFlower->GetMaterial().GetColor();
    ASSERT_GT(glm::distance(next, glm::vec3(leaving.GetMaterial().GetColor())), 0.2f)
        << "the queue's first two colours differ";
    for (int frame = 0; frame < 4; ++frame) {
        StepFrames(1);
        EXPECT_EQ(CountColorAround(Frame(), PositionOf(leaving), 0.3f, next), 0) << "frame " << frame;
    }
}
