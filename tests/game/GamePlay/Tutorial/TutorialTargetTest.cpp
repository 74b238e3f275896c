#include "GamePlay/Tutorial/TutorialTarget.h"

#include "GamePlay/Tutorial/Mechanic.h"
#include "game/LevelEditor/GameControllerTest.h"

namespace {

using GamePlay::Tutorial::Mechanic;
using GamePlay::Tutorial::MechanicSighting;
using GamePlay::Tutorial::TutorialTarget;
using LevelEditor::NodeBase;

class TutorialTargetTest : public GameControllerTest {
protected:
    // The target's id, after checking the player can tap it; 0 for none.
    static int32_t TargetId(Mechanic mechanic, std::vector<int32_t> subjects) {
        const NodeBase* target = TutorialTarget::Find({mechanic, std::move(subjects)}, Controller());
        if (!target)
            return 0;
        EXPECT_TRUE(TutorialTarget::IsTappable(*target)) << target->Id;
        return target->Id;
    }
};

// The hand taps the flower whose water opens the next node, and no flower once that water has run.
TEST_F(TutorialTargetTest, WaterPointsAtTheFlowerThatSendsItOn) {
    WriteStage(1, 1, {{Node(NodeType::Start, 301), FlowerAt(1, A), FlowerAt(2, B)}, {{301, 1}, {1, 2}}});
    Play();
    EXPECT_EQ(TargetId(Mechanic::Water, {2}), 1);
    Tap(1);
    EXPECT_EQ(TargetId(Mechanic::Water, {2}), 0) << "the water is on its way";
}

// Before the water breaks the crate, the flower that sends it; after, the freed flower itself.
TEST_F(TutorialTargetTest, CratePointsAtItsOpenerThenAtItsFlower) {
    WriteStage(1, 1,
               {{Node(NodeType::Start, 301), FlowerAt(1, A), FlowerAt(2, B, {}, true)}, {{301, 1}, {1, 2}}});
    Play();
    EXPECT_EQ(TargetId(Mechanic::Crate, {2}), 1);
    Tap(1);
    Wait(FILL_SECONDS + STEP);
    EXPECT_EQ(TargetId(Mechanic::Crate, {2}), 2);
}

// A log is a target once its front flower stands in its mouth; an empty one is none.
TEST_F(TutorialTargetTest, LogPointsAtItsFrontFlowerWhileItHasOne) {
    WriteStage(1, 1, {{Node(NodeType::Start, 301), TunnelAt(201, {A})}, {{301, 201}}});
    Play();
    EXPECT_EQ(TargetId(Mechanic::Log, {201}), 0) << "no flower made yet";
    Wait(LevelEditor::Tunnel::FIRST_FLOWER_DELAY + STEP);
    EXPECT_EQ(TargetId(Mechanic::Log, {201}), 201);
    const NodeBase& tunnel = NodeOf<NodeBase>(201);
    EXPECT_EQ(TutorialTarget::TapPoint(tunnel),
              NodeOf<LevelEditor::Tunnel>(201).CurrentFlower->GetTransform().GetPosition());
    Tap(201);
    EXPECT_EQ(TargetId(Mechanic::Log, {201}), 0);
}

// Water from the start passes the junction by itself: the hand waits for a flower it has opened.
TEST_F(TutorialTargetTest, JunctionPointsAtAFlowerItFeeds) {
    WriteStage(1, 1,
               {{Node(NodeType::Start, 301), Node(NodeType::Dummy, 101), FlowerAt(1, A, {0.0f, -2.0f, 0.0f})},
                {{301, 101}, {101, 1}}});
    Play();
    EXPECT_EQ(TargetId(Mechanic::Junction, {101}), 0) << "flower 1 waits for the water";
    Wait(2 * FILL_SECONDS + 2 * STEP);
    EXPECT_EQ(TargetId(Mechanic::Junction, {101}), 1);
}

} // namespace
