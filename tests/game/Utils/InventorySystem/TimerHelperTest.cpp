/*
 * Checks that the timer takes one second off a timed inventory item for each second of game time.
 * Ticks are not observed directly: the tests step frames and read how far the item has fallen from
 * its starting 100. Time scale, one long frame, scene loads and a failing tracker then show when
 * ticks come and when they end.
 */
#include "Utils/InventorySystem/TimerHelper.h"

#include "Modules/Utility/InventorySystem/InventoryHelper.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "game/Modules/Utility/InventorySystem/InventoryAssetFolder.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Modules::Utility::InventorySystem::InventoryHelper;
using Modules::Utility::InventorySystem::InventoryItemType;
using Utils::InventorySystem::TimerHelper;

// The ticks are counted on a timed item, which loses one second left per tick.
class TimerHelperTest : public GameTest {
protected:
    static constexpr int SECONDS_LEFT = 100;
    static constexpr int FRAMES_PER_SECOND = 60;

    // The assets member is built before this body runs, so the item's definition is there when its
    // count is set.
    TimerHelperTest() { InventoryHelper::SetInventoryItem(InventoryItemType::test, SECONDS_LEFT); }

    // Creates the timer and runs the frame in which it starts.
    static void StartTimer() {
        TimerHelper::Init();
        StepFrames(1);
    }
    static void StepSeconds(int seconds) { StepFrames(seconds * FRAMES_PER_SECOND); }
    static int Ticks() { return SECONDS_LEFT - InventoryHelper::GetInventoryItem(InventoryItemType::test); }
    static size_t TimerCount() {
        size_t count = 0;
        // The cast gives null for components of other types, so only timers are counted.
        for (const auto& component : Engine::Lifecycle::AllComponents())
            count += dynamic_cast<TimerHelper*>(component.Get()) ? 1 : 0;
        return count;
    }

    InventoryAssetFolder assets{"[" + InventoryAssetFolder::Item("test", 0, true) + "]"};
};

TEST_F(TimerHelperTest, TicksOncePerSecondOfGameTime) {
    // One after the other on the same timer, so a wait begun at time scale 0 is seen to resume.
    const struct {
        float timeScale;
        int ticksPerRealSecond;
    } cases[] = {{0.0f, 0}, {1.0f, 1}, {2.0f, 2}};
    Engine::Time::SetTimeScale(0.0f);
    StartTimer();
    for (const auto& c : cases) {
        Engine::Time::SetTimeScale(c.timeScale);
        for (int second = 0; second < 3; ++second) {
            const int before = Ticks();
            StepSeconds(1);
            EXPECT_EQ(Ticks() - before, c.ticksPerRealSecond) << "time scale " << c.timeScale;
        }
    }
}

TEST_F(TimerHelperTest, ALongFrameBringsOneTickWithoutCatchUp) {
    StartTimer();
    // One frame of five seconds ends the one-second wait once; the other four seconds are not made
    // up later, as the next second adds one tick only.
    StepFrames(1, 5.0f);
    EXPECT_EQ(Ticks(), 1);
    StepSeconds(1);
    EXPECT_EQ(Ticks(), 2);
}

TEST_F(TimerHelperTest, InitTwiceMakesOneTimerThatOutlivesSceneChanges) {
    TimerHelper::Init();
    TimerHelper::Init();
    EXPECT_EQ(TimerCount(), 1u);

    StepFrames(1);
    Engine::SceneManager::RegisterScene("Empty", [] {});
    Engine::SceneManager::LoadSceneNow("Empty");
    Engine::SceneManager::LoadSceneNow("Empty");
    StepSeconds(1);
    EXPECT_EQ(TimerCount(), 1u);
    EXPECT_EQ(Ticks(), 1);
}

TEST_F(TimerHelperTest, AnErrorInTheSecondPassEndsTheTicks) {
    const auto log = LogCapture::Install();
    InventoryHelper::RegisterTracker(InventoryItemType::test, [](int32_t secondsLeft) {
        // The tracker accepts the full 100 and throws at 99. The item has already fallen by then,
        // so one tick is seen, and the remaining seconds bring neither a tick nor a second logged
        // exception.
        if (secondsLeft < SECONDS_LEFT)
            throw std::runtime_error("tracker failed");
    });
    StartTimer();
    StepSeconds(3);

    EXPECT_EQ(Ticks(), 1);
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 1u);
}
