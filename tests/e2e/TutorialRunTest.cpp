#include "e2e/BotGameTest.h"

#include "GamePlay/Tutorial/Mechanic.h"
#include "GamePlay/Tutorial/MechanicTutorial.h"
#include "GamePlay/Tutorial/PersistedTypes.h"
#include "GamePlay/Tutorial/TutorialTarget.h"
#include "LevelEditor/GameController.h"
#include "LevelEditor/Tunnel.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "app/ScreenSight.h"
#include "engine/Input/ScriptedInput.h"
#include "engine/Physics/Camera.h"
#include "support/EveryMechanicSeen.h"

#include <optional>
#include <set>

namespace {

using GamePlay::Tutorial::Mechanic;
using GamePlay::Tutorial::MechanicTutorial;
using GamePlay::Tutorial::PersistedTypes;
using GamePlay::Tutorial::TutorialTarget;
using Modules::Utility::LocalPersistence::PersistenceManager;

// Level 8 holds the first log, with water and crates that earlier levels have shown.
constexpr int32_t LOG_LEVEL = 8;
// Long enough for the stage to settle and a hand to show, with the camera still.
constexpr int SETTLE_FRAMES = 90;

class TutorialRunTest : public BotGameTest {
protected:
    static MechanicTutorial& Tutorial() {
        auto* tutorial = Engine::FindFirstObjectOfType<MechanicTutorial>();
        if (!tutorial)
            throw std::logic_error("the play scene has no tutorial");
        return *tutorial;
    }
    // Every mechanic whose hint showed within the frames.
    static std::set<Mechanic> ShownWithin(int frames) {
        std::set<Mechanic> shown;
        for (int frame = 0; frame < frames; ++frame) {
            Engine::Step(FRAME_SECONDS);
            if (const auto mechanic = Tutorial().ShownMechanic())
                shown.insert(*mechanic);
        }
        return shown;
    }
    // The app closed and started again on the same device store.
    void Relaunch() {
        Game::ResetAllServices();
        Engine::Application::SetPersistentDataPath(dataDir.Path());
        Game::RegisterGameContent();
    }
};

// The first log a player meets after water and crates gets the hand on it and its hint; a press where the
// hand points takes the log's flower (the hand catches no press) and sends the hand away; a later launch
// never shows it again.
TEST_F(TutorialRunTest, ShowsAMechanicOnceAndNeverAfterARestart) {
    for (const Mechanic seen : {Mechanic::Water, Mechanic::Crate})
        PersistenceManager::Set(PersistedTypes::Seen(seen), true);
    Start(LOG_LEVEL);
    StepFrames(SETTLE_FRAMES, FRAME_SECONDS);
    ASSERT_EQ(Tutorial().ShownMechanic(), Mechanic::Log);
    const auto* tunnel = dynamic_cast<const LevelEditor::Tunnel*>(Tutorial().HandTarget());
    ASSERT_NE(tunnel, nullptr);
    EXPECT_TRUE(TutorialTarget::IsTappable(*tunnel));
    EXPECT_TRUE(PersistenceManager::Get(PersistedTypes::Seen(Mechanic::Log)));
    // The level's stages are still to be shown: only what showed is stored.
    EXPECT_FALSE(PersistenceManager::Get(PersistedTypes::Seen(Mechanic::Stages)));

    const auto point = App::ScreenSight::PressPoint(*Engine::Camera::Main(), tunnel->GetTransform());
    ASSERT_TRUE(point);
    Engine::ScriptedInput::Tap(*point);
    StepFrames(3, FRAME_SECONDS);
    EXPECT_EQ(LevelEditor::GameController::Ins()->MoveSequence().size(), 1u);
    EXPECT_EQ(Tutorial().HandTarget(), nullptr);
    EXPECT_EQ(Tutorial().ShownMechanic(), Mechanic::Log);

    Relaunch();
    Start(LOG_LEVEL);
    EXPECT_FALSE(ShownWithin(SETTLE_FRAMES).contains(Mechanic::Log));
}

TEST_F(TutorialRunTest, ShowsNothingOnceEveryMechanicIsSeen) {
    MarkEveryMechanicSeen();
    // Level 14 holds every mechanic.
    Start(14);
    EXPECT_TRUE(Tutorial().Pending().empty());
    EXPECT_TRUE(ShownWithin(SETTLE_FRAMES).empty());
}

} // namespace
