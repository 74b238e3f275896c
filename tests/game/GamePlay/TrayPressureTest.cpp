/*
 * Drives a tray-pressure component frame by frame and reads back the scales, colours and positions
 * it sets on the tray, its shelf and its slots. The fixture wires seven slots to the component and
 * keeps a flower and a basket per slot, matched by index. A test assigns the first few of them to
 * the slots, steps frames at a fixed 1/60 s and compares what it sees with the rest colours, a
 * scale of 1 and the rest positions. The tests cover the pulse at different fill counts, its pause
 * without input and the shake on a lost level.
 */
#include "GamePlay/TrayPressure.h"

#include "GamePlay/Basket.h"
#include "GamePlay/TileSlot.h"
#include "LevelEditor/GameController.h"
#include "Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "engine/Core/FrameActivity.h"
#include "engine/Core/GameObject.h"
#include "game/LevelEditor/BoardParts.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using GamePlay::TrayPressure;

constexpr int SLOT_COUNT = 7;
constexpr float FRAME = 1.0f / 60.0f;
constexpr glm::vec4 SLOT_COLOR{0.8f, 0.65f, 0.45f, 1.0f};
constexpr glm::vec4 SHELF_COLOR{0.9f, 0.8f, 0.6f, 1.0f};

// What the tray showed over a stretch of frames.
struct Seen {
    // The most an empty slot grew, and how far its colour moved from rest.
    float growth = 0.0f;
    // A distance, so it has no sign: a darker colour counts as much as a brighter one.
    float brightening = 0.0f;
    // Whether a slot holding a flower changed at all.
    bool filledChanged = false;
    // How far the shelf's colour was from rest at the end.
    float shelfTint = 0.0f;
    // Taken once, after the last watched frame, like the shelf's tint.
    glm::vec3 trayPosition{0.0f};
};

// A tray of seven slots, each with its look, on a shelf; a flower with its basket ready for every slot.
class TrayPressureTest : public GameTest {
protected:
    TrayPressureTest() {
        pressure.shelf = &AddLook(tray, "Shelf", SHELF_COLOR);
        for (int index = 0; index < SLOT_COUNT; ++index) {
            Engine::GameObject& slotObject = BoardParts::AddChild(tray, "Slot");
            slotObject.GetTransform().SetLocalPosition({0.8f * static_cast<float>(index), 0.0f, 0.0f});
            auto& slot = slotObject.AddComponent<GamePlay::TileSlot>();
            // The slot at an index belongs with the flower and basket at the same index; Fill
            // relies on the three lists growing together.
            pressure.slots.push_back({&slot, &AddLook(slotObject, "Look", SLOT_COLOR)});
            flowers.push_back(&BoardParts::BuildFlower(Engine::GameObject::Create("Flower")));
            auto& basket = Engine::GameObject::Create("Basket").AddComponent<GamePlay::Basket>();
            // The shake test reads this look as the basket's child 0, so it has to stay the first
            // child.
            BoardParts::AddChild(basket.GetGameObject(), "Look");
            baskets.push_back(&basket);
        }
        StepFrames(1);
    }

    static Engine::MeshRenderer& AddLook(Engine::GameObject& parent, const char* name, glm::vec4 color) {
        auto& look = BoardParts::AddChild(parent, name).AddComponent<Engine::MeshRenderer>();
        look.SetMaterial(Engine::Material(name, color));
        return look;
    }

    // The first `count` slots hold a flower and its basket, the rest nothing.
    void Fill(int count) const {
        // Writes every slot, null included, so a later call with a smaller count also empties
        // slots: after 6, a call with 3 clears indices 3 to 5.
        for (int index = 0; index < SLOT_COUNT; ++index) {
            GamePlay::TileSlot& slot = *pressure.slots[index].slot;
            slot.Flower = index < count ? flowers[index] : nullptr;
            slot.Basket = index < count ? baskets[index] : nullptr;
        }
    }

    // Long enough to settle into the tray's new state, then a second watched.
    Seen Watch(int filled) const {
        // 40 frames are about 0.67 s; whatever the slots show during the change from the previous
        // count stays out of the result.
        StepFrames(40, FRAME);
        Seen seen;
        for (int frame = 0; frame < 60; ++frame) {
            StepFrames(1, FRAME);
            for (int index = 0; index < SLOT_COUNT; ++index) {
                const Engine::MeshRenderer& look = *pressure.slots[index].look;
                // Only growth is recorded for an empty slot: a scale of 0.95 gives -0.05, and the
                // maximum stays at 0. A filled slot is compared exactly, so shrinking counts there
                // too.
                const float growth = look.GetTransform().GetLocalScale().x - 1.0f;
                const float brightening = glm::distance(look.GetMaterial().GetColor(), SLOT_COLOR);
                if (index < filled) {
                    seen.filledChanged = seen.filledChanged || growth != 0.0f || brightening != 0.0f;
                } else {
                    seen.growth = std::max(seen.growth, growth);
                    seen.brightening = std::max(seen.brightening, brightening);
                }
            }
        }
        seen.shelfTint = glm::distance(pressure.shelf->GetMaterial().GetColor(), SHELF_COLOR);
        seen.trayPosition = tray.GetTransform().GetLocalPosition();
        return seen;
    }

    // Must stay declared before the component below, whose initializer uses it; both exist before
    // the constructor body runs.
    Engine::GameObject& tray = Engine::GameObject::Create("Tray");
    TrayPressure& pressure = tray.AddComponent<TrayPressure>();
    std::vector<LevelEditor::Flower*> flowers;
    std::vector<GamePlay::Basket*> baskets;
};

TEST_F(TrayPressureTest, EmptySlotsPulseAndTheShelfWarmsWithTwoSlotsLeftMoreWithOneAndCalmWithMore) {
    // All counts run on the same tray, so each watch starts from the state the previous one left;
    // the closing 3 thus checks the way back from the strongest pulse.
    const auto watch = [this](int filled) {
        Fill(filled);
        const Seen seen = Watch(filled);
        EXPECT_FALSE(seen.filledChanged) << filled << " filled: only empty slots pulse";
        EXPECT_EQ(seen.trayPosition, glm::vec3(0.0f)) << filled << " filled: the tray stays still";
        return seen;
    };
    // Of seven slots, 0 and 4 filled leave seven and three free; 5 and 6 further down leave two
    // and one.
    for (const int calm : {0, 4}) {
        const Seen seen = watch(calm);
        EXPECT_EQ(seen.growth, 0.0f) << calm;
        EXPECT_EQ(seen.brightening, 0.0f) << calm;
        EXPECT_EQ(seen.shelfTint, 0.0f) << calm;
    }
    const Seen gentle = watch(5);
    EXPECT_GT(gentle.growth, 0.03f);
    EXPECT_LT(gentle.growth, 0.1f) << "gentle";
    EXPECT_GT(gentle.brightening, 0.02f);
    EXPECT_GT(gentle.shelfTint, 0.05f);

    const Seen strong = watch(6);
    // Relative to the gentle reading: a gentle growth of 0.04 would require more than 0.06 here.
    EXPECT_GT(strong.growth, 1.5f * gentle.growth);
    EXPECT_GT(strong.brightening, 1.5f * gentle.brightening);
    EXPECT_GT(strong.shelfTint, 1.5f * gentle.shelfTint);

    const Seen calmed = watch(3);
    EXPECT_EQ(calmed.growth, 0.0f);
    EXPECT_EQ(calmed.brightening, 0.0f);
    EXPECT_EQ(calmed.shelfTint, 0.0f);
    EXPECT_EQ(pressure.GetPressure(), 0.0f);
}

// A tray left at one free slot would keep the window drawing for good.
TEST_F(TrayPressureTest, ThePulseEndsItsBeatWhileThePlayerLeavesTheGameAloneAndTheTintStays) {
    Engine::FrameActivity::SetRestingAllowed(true);
    Fill(SLOT_COUNT - 1);
    // The cast drops any part of a frame; the 60 extra frames give a beat under way a second to
    // finish.
    StepFrames(static_cast<int>(Engine::FrameActivity::REST_AFTER_SECONDS / FRAME) + 60, FRAME);
    // With six slots filled, the last is the only empty one.
    const Engine::MeshRenderer& empty = *pressure.slots[SLOT_COUNT - 1].look;
    EXPECT_EQ(empty.GetTransform().GetLocalScale().x, 1.0f) << "at the beat's start";
    EXPECT_GT(glm::distance(pressure.shelf->GetMaterial().GetColor(), SHELF_COLOR), 0.05f) << "still warning";
    StepFrames(30, FRAME);
    // The shelf is still tinted here, so a tint that merely holds must not ask for new frames.
    EXPECT_FALSE(Engine::FrameActivity::NeedsDrawing());

    Engine::FrameActivity::ReportInput();
    StepFrames(10, FRAME);
    EXPECT_GT(empty.GetTransform().GetLocalScale().x, 1.0f) << "beating again";
}

TEST_F(TrayPressureTest, ALostStageShakesTheTrayWithItsFlowersAndBasketsAndRestsThemBeforeTheFailScreen) {
    Fill(SLOT_COUNT);
    StepFrames(30, FRAME);
    // Flowers and baskets are created without the tray as parent, so their looks don't follow it
    // through the hierarchy. These references stay live, while the positions below are copies
    // taken at rest.
    const Engine::Transform& flowerLook = flowers[2]->visuals->GetTransform();
    const Engine::Transform& basketLook = baskets[4]->GetTransform().GetChild(0);
    const glm::vec3 trayRest = tray.GetTransform().GetPosition();
    const glm::vec3 flowerRest = flowerLook.GetPosition();
    const glm::vec3 basketRest = basketLook.GetPosition();

    Modules::Utility::GameEventHub::GameEventHubHelper::TriggerEvent(
        Modules::Utility::GameEventHub::GameEventType::LevelFail);
    float widest = 0.0f;
    int frames = 0;
    // The shake has to be running as soon as the event returns, or the loop is skipped and the
    // width check fails. The cap of 60 frames ends the loop even if the shake never does.
    for (; pressure.IsShaking() && frames < 60; ++frames) {
        StepFrames(1, FRAME);
        const glm::vec3 offset = tray.GetTransform().GetPosition() - trayRest;
        widest = std::max(widest, std::abs(offset.x));
        EXPECT_EQ(offset.y, 0.0f);
        // Compares displacements, not places: the look must have moved by the tray's own offset in
        // the same frame, within float rounding.
        EXPECT_NEAR(glm::distance(flowerLook.GetPosition() - flowerRest, offset), 0.0f, 1e-5f) << frames;
        EXPECT_NEAR(glm::distance(basketLook.GetPosition() - basketRest, offset), 0.0f, 1e-5f) << frames;
    }
    EXPECT_GT(widest, 0.1f) << "seen from across the board";
    // Time passes in whole frames, so the end may be noticed up to one frame late.
    EXPECT_LE(static_cast<float>(frames) * FRAME, TrayPressure::SHAKE_SECONDS + FRAME);
    EXPECT_LT(static_cast<float>(frames) * FRAME, LevelEditor::GameController::FAIL_DELAY);
    // Exact equality, unlike the tolerance during the shake: no remainder of the offset may stay
    // behind.
    EXPECT_EQ(tray.GetTransform().GetPosition(), trayRest);
    EXPECT_EQ(flowerLook.GetPosition(), flowerRest);
    EXPECT_EQ(basketLook.GetPosition(), basketRest);
}

} // namespace
