/*
 * Follows a tunnel, which holds a queue of colours and brings them out one flower at a time, from
 * its set-up to its finish. The first group of tests builds a lone tunnel and steps time over it.
 * The second writes a stage, lets a controller play it and reads wrong moves, tray slots and
 * neighbouring nodes after taps. Time moves only by the stepped frames and waits, so a check
 * depends on the waits before it.
 */
#include "LevelEditor/Tunnel.h"

#include "BoardParts.h"
#include "PlayStage.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Storage/Application.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using namespace LevelEditor;
using BoardParts::LiveComponents;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr glm::vec3 NODE_POSITION{2.0f, 1.0f, 0.0f};
constexpr auto C1 = FlowerColor::Color1;
constexpr auto C2 = FlowerColor::Color2;
constexpr auto C3 = FlowerColor::Color3;

// The label's text, or nothing while it is hidden.
std::optional<std::string> Count(const Tunnel& tunnel) {
    // Visibility is tested before the text, so a number left in a hidden label is not taken for a
    // shown count.
    if (!tunnel.countText->GetGameObject().IsActiveSelf())
        return std::nullopt;
    return tunnel.countText->GetText();
}

// Tunnels here have no controller around them, so these tests cover timing, label and data but
// send no taps.
class TunnelTest : public GameTest {
protected:
    // A tunnel set up from a queue (none: no "Colors" member) and started.
    static Tunnel& MakeTunnel(std::optional<std::vector<FlowerColor>> colors, bool blocked = false,
                              glm::vec3 rotation = {}) {
        Tunnel& tunnel = BoardParts::BuildTunnel(Engine::GameObject::Create("Node"));
        tunnel.Init(NodeType::Tunnel, 201, NODE_POSITION, rotation,
                    TunnelNodeData{std::move(colors)}.ToJson());
        // Blocking comes after Init and before the first frame, so the tunnel already has its
        // state when it starts and can pass it on to its first flower.
        tunnel.SetBlocked(blocked);
        // This frame starts the tunnel; the waits in the tests are counted from here.
        StepFrames(1, STEP);
        return tunnel;
    }
};

TEST_F(TunnelTest, TheCountShowsTheFlowersBehindTheFrontOneInPlayAndTheWholeQueueInTheEditor) {
    // In play the flower at the front is left out of the count, so three colours show "2" and a
    // single one hides the label. The editor counts all of them, so a single colour shows "1". A
    // missing queue hides the label in both modes and reads back as an empty list.
    const struct {
        bool playing;
        std::optional<std::vector<FlowerColor>> queue;
        std::optional<std::string> count;
    } cases[] = {
        {true, std::vector{C1, C2, C3}, "2"},
        {false, std::vector{C1, C2, C3}, "3"},
        {true, std::vector{C1}, std::nullopt},
        {false, std::vector{C1}, "1"},
        {true, std::vector<FlowerColor>{}, std::nullopt},
        {true, std::nullopt, std::nullopt},
        {false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.playing ? "play, " : "editor, ") << (c.queue ? c.queue->size() : 0) << " colours");
        // The mode has to be set before the tunnel is made, since its start decides what the label
        // shows.
        Engine::Application::SetIsPlaying(c.playing);
        const Tunnel& tunnel = MakeTunnel(c.queue);
        EXPECT_EQ(Count(tunnel), c.count);
        EXPECT_EQ(tunnel.FlowerColors(), c.queue.value_or(std::vector<FlowerColor>{}));
        Engine::DestroyImmediate(tunnel.GetGameObject());
    }
}

TEST_F(TunnelTest, TheFrontFlowerComesOutATenthAfterTheStartInTheMouthAndOpensATenthLater) {
    // The quarter turn gives the rotation check below its meaning: a flower that took over the
    // tunnel's turn would not have a w near 1.
    Tunnel& tunnel = MakeTunnel(std::vector{C2, C1}, false, {0.0f, 0.0f, 90.0f});
    // The two waits add up to the delay. The first stops 0.03 s short, so a flower that comes out
    // too early is caught.
    Wait(Tunnel::FIRST_FLOWER_DELAY - 0.03f);
    EXPECT_FALSE(tunnel.CurrentFlower);
    Wait(0.03f);
    ASSERT_TRUE(tunnel.CurrentFlower);
    const Flower& flower = *tunnel.CurrentFlower;
    EXPECT_EQ(flower.GetTransform().GetParent(), tunnel.flowerParent.Get());
    EXPECT_LT(glm::distance(flower.GetTransform().GetPosition(), tunnel.flowerParent->GetPosition()), 1e-5f);
    EXPECT_NEAR(std::abs(flower.GetTransform().GetRotation().w), 1.0f, 1e-6f) << "no rotation of its own";
    EXPECT_FALSE(flower.collider->IsEnabled()) << "taps reach the tunnel";
    EXPECT_EQ(flower.Color, C2);
    EXPECT_FALSE(flower.IsBlocked);
    EXPECT_FALSE(flower.IsOpened());
    EXPECT_EQ(tunnel.FlowerColors(), (std::vector{C2, C1})) << "bringing out takes nothing from the queue";

    // The extra 0.01 s carries the wait past the moment of opening, so the check does not hang on
    // a rounding of the summed frames.
    Wait(Flower::TUNNEL_OPEN_DELAY + 0.01f);
    EXPECT_TRUE(flower.IsOpened());
}

TEST_F(TunnelTest, ABlockedTunnelsFirstFlowerIsBlockedAndStaysABud) {
    const Tunnel& tunnel = MakeTunnel(std::vector{C3}, true);
    // Half a second is well beyond the two delays of a tenth each, so a flower still closed by
    // then is held by the block and not by the clock.
    Wait(0.5f);
    ASSERT_TRUE(tunnel.CurrentFlower);
    EXPECT_TRUE(tunnel.CurrentFlower->IsBlocked);
    EXPECT_FALSE(tunnel.CurrentFlower->IsOpened());
}

TEST_F(TunnelTest, ATunnelWithAnEmptyQueueMakesNoFlowerAndIsFinished) {
    // The capture is installed before the tunnel is made, so lines logged during set-up and start
    // would be seen too.
    auto log = LogCapture::Install();
    const Tunnel& tunnel = MakeTunnel(std::vector<FlowerColor>{});
    Wait(0.5f);
    EXPECT_FALSE(tunnel.CurrentFlower);
    EXPECT_TRUE(tunnel.IsFinished());
    EXPECT_THAT(LiveComponents<Flower>(), IsEmpty());
    EXPECT_THAT(log->lines, IsEmpty());
}

TEST_F(TunnelTest, TheCountStandsUprightWhateverTheTunnelsTurn) {
    const Tunnel& tunnel = MakeTunnel(std::vector{C1, C2}, false, {0.0f, 0.0f, 30.0f});
    const glm::vec3 local = tunnel.countText->GetTransform().GetLocalEulerAngles();
    // The label's own turn cancels the tunnel's: 30 degrees on the parent need -30 on the label,
    // which reads as 330.
    EXPECT_NEAR(local.z, 330.0f, 1e-3f);
    const glm::vec3 world = tunnel.countText->GetTransform().GetEulerAngles();
    // An upright label may read as 0 or as just under 360; the remainder maps both to about 0.
    EXPECT_NEAR(std::remainder(world.z, 360.0f), 0.0f, 1e-3f);
}

TEST_F(TunnelTest, TheEditorWritesTheQueueBackIntoTheNodeDataAndLogsItsColours) {
    Engine::Application::SetIsPlaying(false);
    Tunnel& tunnel = MakeTunnel(std::vector{C1});
    // Installed only after the tunnel has started, so the lines compared below come from the edit
    // and UpdateList alone.
    auto log = LogCapture::Install();
    // FlowerColors gives access to the tunnel's own queue, so these calls change it in place.
    // UpdateList then carries the change over to Data and the label: C1 grows to C1, C3, None and
    // the count becomes 3.
    tunnel.FlowerColors().push_back(C3);
    tunnel.FlowerColors().push_back(FlowerColor::None);
    tunnel.UpdateList();
    EXPECT_EQ(tunnel.Data, (TunnelNodeData{std::vector{C1, C3, FlowerColor::None}}.ToJson()));
    EXPECT_EQ(Count(tunnel), "3");
    std::vector<std::string> logged;
    for (const auto& line : log->lines)
        logged.push_back(line.message);
    EXPECT_THAT(logged, ElementsAre("Color1", "Color3", "None"));
}

TEST_F(TunnelTest, ATunnelTornDownBeforeItsFirstFlowerMakesNone) {
    Tunnel& tunnel = MakeTunnel(std::vector{C1});
    // The tunnel has started but its first delay has not run out. The flower still due must go
    // with the tunnel, or it would appear during the wait below.
    Engine::DestroyImmediate(tunnel.GetGameObject());
    Wait(0.5f);
    EXPECT_THAT(LiveComponents<Flower>(), IsEmpty());
}

} // namespace

namespace {

using Node = PlayStage::Node;

// Payloads go through ToJson, so the stage file has the form the data types themselves write.
nlohmann::ordered_json Queue(std::vector<FlowerColor> colors) {
    return TunnelNodeData{std::move(colors)}.ToJson();
}
nlohmann::ordered_json Bud(FlowerColor color) {
    return FlowerNodeData{color, false}.ToJson();
}

// Plays whole stages: a test writes its stage first and then calls Play, because the controller
// loads the file while it is being made.
class TunnelInPlayTest : public GameTest {
protected:
    static constexpr int32_t START = 301;
    static constexpr int32_t TUNNEL = 201;

    // The tunnel beside the start; flower 1 hangs on the tunnel alone.
    GameController& PlayTunnelBeforeFlower(std::vector<FlowerColor> queue) {
        // The channels form the chain start, tunnel, flower 1. With no other way to the start,
        // flower 1 can be unblocked only through the tunnel.
        stage.WriteStage({{NodeType::Start, START, {0.0f, 4.0f, 0.0f}},
                          {NodeType::Tunnel, TUNNEL, {0.0f, 2.0f, 0.0f}, Queue(std::move(queue))},
                          {NodeType::Flower, 1, {0.0f, 0.0f, 0.0f}, Bud(FlowerColor::Color4)}},
                         {{START, TUNNEL}, {TUNNEL, 1}});
        return Play();
    }
    GameController& Play() {
        GameController& controller = stage.MakeController();
        // One frame lets the controller and its nodes start; the first flower is still a delay
        // away when Play returns.
        StepFrames(1, STEP);
        return controller;
    }
    static Tunnel& TunnelOf(const GameController& controller) {
        return PlayStage::NodeOf<Tunnel>(controller, TUNNEL);
    }

    PlayStage stage;
};

TEST_F(TunnelInPlayTest, EachTapSendsTheFrontFlowerCountsDownAndTheLastOneOpensTheNeighbours) {
    GameController& controller = PlayTunnelBeforeFlower({C1, C2, C3});
    Tunnel& tunnel = TunnelOf(controller);
    const auto& neighbour = PlayStage::NodeOf<Flower>(controller, 1);
    // A tap before the first flower is out counts as a wrong move and must leave the queue whole.
    tunnel.OnTap();
    EXPECT_EQ(controller.WrongMoveCount(), 1) << "nothing stands in the mouth yet";
    EXPECT_EQ(tunnel.FlowerColors(), (std::vector{C1, C2, C3}));

    Wait(Tunnel::FIRST_FLOWER_DELAY);
    EXPECT_EQ(Count(tunnel), "2");
    EXPECT_EQ(controller.TunnelMoveCount(), 1) << "the first flower counts";
    // Expected state after each tap. Sending C1 brings C2 into the mouth with one colour behind
    // it, hence "1" and a second move. Sending C2 brings out C3 with nothing behind, so the label
    // hides. Sending C3 brings out no flower, so the moves stay at 3, the length of the queue.
    const struct {
        FlowerColor sent;
        std::optional<std::string> count;
        int tunnelMoves;
    } taps[] = {{C1, "1", 2}, {C2, std::nullopt, 3}, {C3, std::nullopt, 3}};
    for (size_t i = 0; i < std::size(taps); ++i) {
        SCOPED_TRACE(i);
        // The flower is remembered before the tap, because the tap changes CurrentFlower; the same
        // object must then turn up in slot i.
        Flower* front = tunnel.CurrentFlower.Get();
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(front->Color, taps[i].sent);
        EXPECT_TRUE(neighbour.IsBlocked) << "the neighbour waits for the last flower";
        tunnel.OnTap();
        EXPECT_EQ(controller.slots[i]->Flower.Get(), front);
        EXPECT_EQ(Count(tunnel), taps[i].count);
        EXPECT_EQ(controller.TunnelMoveCount(), taps[i].tunnelMoves);
        Wait(0.05f);
    }
    EXPECT_TRUE(tunnel.IsFinished());
    // The neighbour is given the fill time after the last flower has left before it has to be
    // unblocked and open.
    Wait(BoardParts::FILL_SECONDS);
    EXPECT_FALSE(neighbour.IsBlocked);
    EXPECT_TRUE(neighbour.IsOpened());

    // The finished tunnel has nothing to send, so this tap is the second wrong move after the
    // early one at the top, and the fourth slot stays empty.
    tunnel.OnTap();
    EXPECT_EQ(controller.WrongMoveCount(), 2);
    EXPECT_FALSE(controller.slots[3]->Flower);
}

TEST_F(TunnelInPlayTest, AFullTrayRefusesTheTapWithoutLosingAColour) {
    std::vector<Node> nodes{{NodeType::Start, START, {0.0f, 4.0f, 0.0f}},
                            {NodeType::Tunnel, TUNNEL, {0.0f, 2.0f, 0.0f}, Queue({C1, C2})}};
    std::vector<std::pair<int32_t, int32_t>> channels{{START, TUNNEL}};
    for (int32_t id = 1; id <= PlayStage::SLOT_COUNT; ++id) {
        // Ids 1 to 7 give Color4 to Color10, so the flowers that fill the tray differ from one
        // another and from the tunnel's two colours.
        nodes.push_back({NodeType::Flower,
                         id,
                         {static_cast<float>(id), 2.0f, 0.0f},
                         Bud(static_cast<FlowerColor>(id + 3))});
        channels.emplace_back(START, id);
    }
    stage.WriteStage(nodes, channels);
    GameController& controller = Play();
    // The front flower has to be out before the tray is filled; otherwise the tap below could be
    // refused for an empty mouth instead of a full tray.
    Wait(Tunnel::FIRST_FLOWER_DELAY);
    Tunnel& tunnel = TunnelOf(controller);
    const Flower* front = tunnel.CurrentFlower.Get();
    for (int32_t id = 1; id <= PlayStage::SLOT_COUNT; ++id)
        PlayStage::NodeOf<Flower>(controller, id).OnTap();
    ASSERT_TRUE(controller.IsFull());

    // A refused tap changes nothing but the wrong-move count: the queue, the flower in the mouth
    // and the label stay as they were.
    tunnel.OnTap();
    EXPECT_EQ(controller.WrongMoveCount(), 1);
    EXPECT_EQ(tunnel.FlowerColors(), (std::vector{C1, C2}));
    EXPECT_EQ(tunnel.CurrentFlower.Get(), front);
    EXPECT_FALSE(front->IsCollected);
    EXPECT_EQ(Count(tunnel), "1");
}

TEST_F(TunnelInPlayTest, ABlockedTunnelRefusesTapsAsWrongMoves) {
    stage.WriteStage({{NodeType::Start, START, {0.0f, 4.0f, 0.0f}},
                      {NodeType::Tunnel, TUNNEL, {0.0f, 2.0f, 0.0f}, Queue({C1})},
                      {NodeType::Flower, 1, {0.0f, 0.0f, 0.0f}, Bud(FlowerColor::Color4)}},
                     {{START, 1}, {1, TUNNEL}});
    // Here the chain runs start, flower 1, tunnel. Flower 1 is never tapped, so the tunnel behind
    // it stays blocked.
    GameController& controller = Play();
    // A blocked tunnel brings out its first flower as well, so after this wait the refusal comes
    // from the block and not from an empty mouth.
    Wait(Tunnel::FIRST_FLOWER_DELAY);
    Tunnel& tunnel = TunnelOf(controller);
    ASSERT_TRUE(tunnel.IsBlocked);
    tunnel.OnTap();
    EXPECT_EQ(controller.WrongMoveCount(), 1);
    EXPECT_EQ(tunnel.FlowerColors(), (std::vector{C1}));
}

TEST_F(TunnelInPlayTest, OpenEntriesAreDrawnAtTheStartAndColouredOnesAreLeftAlone) {
    std::vector<int32_t> counts(15, 0);
    // Index 5 stands for Color5. Two draws meet exactly two open entries, so the result is the
    // same in whatever order they are drawn.
    counts[5] = 2;
    stage.WriteStage(
        {{NodeType::Start, START, {0.0f, 4.0f, 0.0f}},
         {NodeType::Tunnel, TUNNEL, {0.0f, 2.0f, 0.0f}, Queue({FlowerColor::None, C2, FlowerColor::None})}},
        {{START, TUNNEL}}, counts);
    const GameController& controller = Play();
    EXPECT_EQ(TunnelOf(controller).FlowerColors(),
              (std::vector{FlowerColor::Color5, C2, FlowerColor::Color5}));
}

TEST_F(TunnelInPlayTest, AnEmptyTunnelMakesNoFlowerHidesItsCountAndCountsAsFinished) {
    // The queue is present but empty, written as "Colors": [], and not left out of the payload.
    GameController& controller = PlayTunnelBeforeFlower({});
    Wait(0.5f);
    Tunnel& tunnel = TunnelOf(controller);
    EXPECT_TRUE(tunnel.IsFinished());
    EXPECT_FALSE(tunnel.CurrentFlower);
    EXPECT_EQ(Count(tunnel), std::nullopt);
    // Moves count flowers brought out, so an empty tunnel adds none, while a tap on it still
    // counts as wrong.
    EXPECT_EQ(controller.TunnelMoveCount(), 0);
    tunnel.OnTap();
    EXPECT_EQ(controller.WrongMoveCount(), 1);
}

} // namespace
