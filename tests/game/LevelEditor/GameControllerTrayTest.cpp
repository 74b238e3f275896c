/*
 * Checks how tapped flowers fill the tray, how three of a colour match, and how a stage is won or
 * lost. Each test plays a small stage of open flowers, taps them by id and then advances time in
 * steps. The tray's order changes at the tap itself, while the flowers still need time to fly or
 * slide to their places, so the tests look at slot contents and at positions separately. Delays
 * are checked from both sides, with one look just before the moment and one just after it.
 */
#include "GameControllerTest.h"

#include "Modules/Utility/LevelSystem/PersistedTypes.h"

#include <gmock/gmock.h>

#include <string>
#include <variant>

namespace {

using LevelEditor::Flower;
using Modules::Utility::InputController::InputControllerBase;
using Modules::Utility::LocalPersistence::PersistenceManager;

class GameControllerTrayTest : public GameControllerTest {
protected:
    // A stage of open flowers, ids from 1, played with the water arrived.
    void PlayOpen(const std::vector<FlowerColor>& colors) {
        // The file has to exist before Play loads the scene. The wait then covers the 0.4 s of the
        // water curve plus one step, so the flowers can be tapped on return.
        WriteStage(1, 1, OpenFlowers(colors));
        Play();
        Wait(FILL_SECONDS + STEP);
    }
    // No time passes between the taps, so all these flowers are in flight together.
    static void TapAll(std::initializer_list<int32_t> ids) {
        for (const int32_t id : ids)
            Tap(id);
    }
    static std::vector<int32_t> TrayIds() {
        std::vector<int32_t> ids;
        // An empty slot gives 0, which cannot be mistaken for a flower because the ids start at 1.
        for (const auto& slot : Controller().slots)
            ids.push_back(slot->Flower ? slot->Flower->Id : 0);
        return ids;
    }
    static glm::vec3 TargetOf(size_t slot) { return Controller().slots[slot]->FlowerTarget->GetPosition(); }
    static float DistanceTo(int32_t id, size_t slot) {
        return glm::distance(NodeOf<Flower>(id).GetTransform().GetPosition(), TargetOf(slot));
    }
    // Steps until the controller has made a match, and answers how long that took.
    static float WaitForMatch() {
        // Counts from the matches already made, so it can be called again for a later one. Without
        // a match it gives up after about 5 s, and the caller's expectations fail instead of the
        // test hanging.
        const int32_t matches = Controller().MatchCount();
        float waited = 0.0f;
        while (Controller().MatchCount() == matches && waited < 5.0f) {
            Wait(STEP);
            waited += STEP;
        }
        return waited;
    }
    // Reads the screens from the recorded analytics events, in the order they opened, and not from
    // the scene.
    std::vector<std::string> ScreensShown() const {
        std::vector<std::string> shown;
        for (const auto& event : Events("popup_open"))
            shown.push_back(std::get<std::string>(event.parameters.At("popup_name")));
        return shown;
    }
    static bool IsInputEnabled() { return InputControllerBase::Instance()->IsInputEnabled(); }
};

TEST_F(GameControllerTrayTest, ANewFlowerStandsAfterTheLastOfItsColourAndTheRestMoveRight) {
    PlayOpen({A, A, B, C, A});
    TapAll({1, 2, 3, 4});
    EXPECT_EQ(Tray(), "AABC___");
    // The third A takes slot 2, so B moves from slot 2 to 3 and C from 3 to 4. No time passes
    // before the checks, so the three As still stand there unmatched.
    Tap(5);
    EXPECT_EQ(Tray(), "AAABC__");
    EXPECT_EQ(TrayIds(), (std::vector<int32_t>{1, 2, 5, 3, 4, 0, 0}));
    for (size_t slot = 0; slot < 5; ++slot)
        EXPECT_TRUE(Controller().slots[slot]->Basket) << "slot " << slot;
    // The move sequence keeps the order of the taps, unlike the tray, where flower 5 stands before
    // 3 and 4.
    EXPECT_EQ(Controller().MoveSequence(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(haptics->Plays().size(), 5u);
    for (int32_t id = 1; id <= 5; ++id)
        EXPECT_TRUE(NodeOf<Flower>(id).IsCollected);
}

TEST_F(GameControllerTrayTest, AThirdFlowerMatchesOnceItLandsAndTheOneAfterSlidesLeftAfterThePause) {
    PlayOpen({A, A, B, A});
    TapAll({1, 2, 3});
    EXPECT_EQ(Tray(), "AAB____");
    // Lets the first three flowers land, so that the match below waits for the fourth alone.
    Wait(1.0f);
    Tap(4);
    EXPECT_EQ(Tray(), "AAAB___");
    Wait(Flower::SLIDE_SECONDS / 2);
    EXPECT_GT(DistanceTo(3, 3), 0.1f) << "B slides right over 0.1 s";
    EXPECT_LT(DistanceTo(3, 3), glm::distance(TargetOf(2), TargetOf(3)));
    Wait(Flower::SLIDE_SECONDS);
    EXPECT_NEAR(DistanceTo(3, 3), 0.0f, 1e-4f);
    EXPECT_EQ(Controller().MatchCount(), 0) << "the third A is still in flight";

    // One and a half slides were already waited since the tap, so they are added to the time
    // WaitForMatch measured.
    const float sinceTap = Flower::SLIDE_SECONDS / 2 + Flower::SLIDE_SECONDS + WaitForMatch();
    EXPECT_GE(sinceTap, BoardParts::FLIGHT_SECONDS) << "matched once landed";
    EXPECT_LT(sinceTap, BoardParts::FLIGHT_SECONDS + 0.05f);
    EXPECT_EQ(Tray(), "B______") << "packed at once";
    // The tray already lists B in slot 0, but the flower itself must still stand at slot 3 until
    // the pause is over.
    Wait(Flower::SLIDE_AFTER_MATCH_DELAY - STEP);
    EXPECT_NEAR(DistanceTo(3, 3), 0.0f, 1e-4f) << "B waits 0.3 s";
    Wait(Flower::SLIDE_SECONDS + 2 * STEP);
    EXPECT_NEAR(DistanceTo(3, 0), 0.0f, 1e-4f);
}

TEST_F(GameControllerTrayTest, OfFourReadyFlowersOfAColourTheFirstThreeMatch) {
    PlayOpen({A, A, A, A});
    TapAll({1, 2, 3, 4});
    WaitForMatch();
    EXPECT_EQ(Controller().MatchCount(), 1);
    EXPECT_EQ(TrayIds(), (std::vector<int32_t>{4, 0, 0, 0, 0, 0, 0}));
    // The fourth A is left alone in the tray, and the extra second shows that it does not count
    // towards another match.
    Wait(1.0f);
    EXPECT_EQ(Controller().MatchCount(), 1);
}

TEST_F(GameControllerTrayTest, ATapAtAFullTrayOnlyCountsAWrongMoveAndTheFilledTrayFailsOnceItsFlowersLand) {
    // The eighth flower stays on the board, so filling the seven slots does not win the stage.
    PlayOpen({A, B, C, D, E, F, G, H});
    TapAll({1, 2, 3, 4, 5, 6, 7});
    EXPECT_TRUE(Controller().IsFull());
    Tap(8);
    EXPECT_EQ(Controller().WrongMoveCount(), 1);
    EXPECT_EQ(Controller().MoveSequence().size(), 7u);
    EXPECT_EQ(haptics->Plays().size(), 7u) << "no haptic for the refused tap";
    EXPECT_TRUE(NodeOf<Flower>(8).IsInNode);
    EXPECT_EQ(Tray(), "ABCDEFG");

    // All seven were tapped at the same moment, so one step before the flight time none has
    // landed.
    Wait(BoardParts::FLIGHT_SECONDS - STEP);
    EXPECT_TRUE(Events("level_fail").empty()) << "flowers still in flight";
    while (Events("level_fail").empty() && Engine::Time::TimeSinceLevelLoad() < 5.0f)
        Wait(STEP);
    GameController& controller = Controller();
    EXPECT_TRUE(controller.IsStageComplete());
    EXPECT_FALSE(IsInputEnabled());
    EXPECT_EQ(controller.StageIndex, 1);
    EXPECT_EQ(controller.GameEndType(), "fail");
    const auto failed = Events("level_fail");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(std::get<int32_t>(failed[0].parameters.At("wrong_moves")), 1);

    // Stops short of the delay and then goes one step past it, so the screen has to open in
    // between.
    Wait(GameController::FAIL_DELAY - 2 * STEP);
    EXPECT_TRUE(ScreensShown().empty());
    Wait(3 * STEP);
    EXPECT_EQ(ScreensShown(), std::vector<std::string>{"FailScreen"});
    Wait(1.0f);
    EXPECT_EQ(Events("level_fail").size(), 1u);
    EXPECT_TRUE(Events("level_success").empty());
}

TEST_F(GameControllerTrayTest, TheLastTapWinsAtTheNextCheckEvenWhenItFillsTheTray) {
    // Seven flowers for seven slots: the last tap clears the board and fills the tray at once, and
    // the win has to come first.
    PlayOpen({A, B, C, D, E, F, G});
    TapAll({1, 2, 3, 4, 5, 6, 7});
    Wait(STEP);
    GameController& controller = Controller();
    ASSERT_EQ(Events("level_success").size(), 1u) << "before the flowers land";
    EXPECT_TRUE(controller.IsStageComplete());
    EXPECT_FALSE(IsInputEnabled());
    EXPECT_EQ(controller.GameEndType(), "success");
    // Level 1 has a single stage in the default table, so winning it moves the stored level on to
    // 2.
    EXPECT_EQ(PersistenceManager::Get(LevelEditor::PersistedTypes::StagedLevelIndex), 2);
    EXPECT_EQ(PersistenceManager::Get(Modules::Utility::LevelSystem::PersistedTypes::LevelAttemptNumber), 0);

    Wait(GameController::SUCCESS_DELAY - 3 * STEP);
    EXPECT_TRUE(ScreensShown().empty());
    Wait(4 * STEP);
    EXPECT_EQ(ScreensShown(), std::vector<std::string>{"SuccessScreen"});
    EXPECT_TRUE(Events("level_fail").empty()) << "a won stage is never lost";
}

TEST_F(GameControllerTrayTest, MatchesPendingWhenTheStageIsWonStillComplete) {
    PlayOpen({A, A, A});
    TapAll({1, 2, 3});
    // One step is enough to win, as no flower is left on the board, but too short for the three to
    // land and match.
    Wait(STEP);
    ASSERT_TRUE(Controller().IsStageComplete());
    EXPECT_EQ(Controller().MatchCount(), 0);
    WaitForMatch();
    EXPECT_EQ(Controller().MatchCount(), 1);
    EXPECT_EQ(Tray(), "_______");
}

} // namespace
