/*
 * Plays the animator states of flowers, crates and baskets built from the board templates and
 * measures the transforms they move. A test instantiates a piece, starts a state by name or
 * through the piece's own method, steps a number of frames and reads scale, position or rotation.
 * The thresholds describe the look of a movement rather than exact key values, while rest poses
 * and vanished parts are mostly compared exactly. Frame counts stand for time at 60 frames a
 * second.
 */
#include "Scenes/BoardAnimations.h"

#include "GamePlay/Basket.h"
#include "LevelEditor/Flower.h"
#include "Scenes/BoardTemplates.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Template.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Follows a path of child names separated by slashes, one Find for each name, and returns the x
// scale of the last child. "A/B" looks up A, then B below it; an empty path gives the root's own
// scale. It is a local scale, so a shrunken parent does not show in it.
float Scale(const Engine::GameObject& root, const char* path) {
    const Engine::Transform* transform = &root.GetTransform();
    std::string rest = path;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        transform = transform->Find(rest.substr(0, slash));
        rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    }
    return transform->GetLocalScale().x;
}

// The angle has no sign and is taken about whatever axis the rotation has, so leaning left and
// leaning right by the same amount give the same value.
float Tilt(const Engine::Transform& transform) {
    return glm::degrees(glm::angle(transform.GetLocalRotation()));
}

} // namespace

// The board's pieces as the templates make them, their animators driven by the real frame loop.
class BoardAnimationsTest : public GameTest {
protected:
    const Game::BoardTemplates templates = Game::BoardTemplates::Make(Game::PlaySceneValues::Load());
};

TEST_F(BoardAnimationsTest, AFlowerIsABudUntilItOpensThenItsBloomUnfoldsAndTheBudIsGone) {
    auto& flower = *Engine::Instantiate(templates.flower).GetComponent<LevelEditor::Flower>();
    const Engine::GameObject& visuals = *flower.visuals;
    EXPECT_EQ(Scale(visuals, Game::BoardAnimations::PETALS), 0.0f) << "folded at rest";
    // Half a second of blending is just what the 30 frames cover, so the closed look is checked
    // once the fade has run.
    flower.animator->CrossFade("FlowerClosedIdle", 0.5f);
    StepFrames(30);
    EXPECT_EQ(Scale(visuals, Game::BoardAnimations::PETALS), 0.0f);
    EXPECT_EQ(Scale(visuals, Game::BoardAnimations::BUD), 1.0f);

    flower.animator->Play("FlowerOpen");
    StepFrames(60);
    EXPECT_EQ(Scale(visuals, Game::BoardAnimations::BUD), 0.0f);
    EXPECT_FLOAT_EQ(Scale(visuals, Game::BoardAnimations::PETALS), 1.0f);
    EXPECT_FLOAT_EQ(Scale(visuals, Game::BoardAnimations::HEART), 1.0f);
    // Three frames in, a state that began with folded petals would still show them small, so this
    // catches a bloom that closes on the change of state.
    for (const char* state : {"FlowerGoToTileGrid", "FlowerMerge"}) {
        flower.animator->Play(state);
        StepFrames(3);
        EXPECT_FLOAT_EQ(Scale(visuals, Game::BoardAnimations::PETALS), 1.0f)
            << state << " keeps the bloom open";
    }
}

TEST_F(BoardAnimationsTest, ARefusedTapShakesTheBudSideToSideSeveralTimesAndSettlesWithinHalfASecond) {
    auto& flower = *Engine::Instantiate(templates.flower).GetComponent<LevelEditor::Flower>();
    // Past its start step, which sets it idling.
    StepFrames(1);
    const Engine::Transform& visuals = flower.visuals->GetTransform();
    flower.animator->Play("FlowerClosedTap");
    float widestTilt = 0.0f, widestSideways = 0.0f, smallestScale = 1.0f;
    int swings = 0;
    float side = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        StepFrames(1);
        const float sideways = visuals.GetLocalPosition().x;
        widestTilt = std::max(widestTilt, Tilt(visuals));
        widestSideways = std::max(widestSideways, std::abs(sideways));
        smallestScale = std::min(smallestScale, visuals.GetLocalScale().x);
        // Counts changes of side. Offsets up to 0.01 are ignored as being near the centre, and the
        // product is zero or negative on the first offset or when the sign flips. The first offset
        // only sets the side, so the offsets 0.1, -0.1, 0.1, -0.1 count as three swings.
        if (std::abs(sideways) > 0.01f && sideways * side <= 0.0f) {
            swings += side != 0.0f ? 1 : 0;
            side = sideways;
        }
    }
    EXPECT_GT(widestTilt, 20.0f);
    EXPECT_GT(widestSideways, 0.08f) << "the bud itself jolts, not only turns";
    EXPECT_GE(swings, 3) << "shakes, not one nudge";
    EXPECT_LT(smallestScale, 0.9f) << "squashed as the tap lands";
    EXPECT_NEAR(Tilt(visuals), 0.0f, 0.01f);
    EXPECT_EQ(visuals.GetLocalPosition(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(visuals.GetLocalScale().x, 1.0f);

    // Water reaching the bud mid-shake opens it where it rests.
    flower.animator->Play("FlowerClosedTap");
    StepFrames(4);
    // Makes sure the shake has moved the bud off its place; otherwise the check after FlowerOpen
    // would prove nothing.
    ASSERT_NE(visuals.GetLocalPosition().x, 0.0f);
    flower.animator->Play("FlowerOpen");
    // No frame runs between Play and this check, so starting the state must itself put the
    // position back.
    EXPECT_EQ(visuals.GetLocalPosition(), glm::vec3(0.0f));
}

TEST_F(BoardAnimationsTest, TheIdleOfFlowersSideBySideIsOutOfStep) {
    auto& first = *Engine::Instantiate(templates.flower).GetComponent<LevelEditor::Flower>();
    auto& second = *Engine::Instantiate(templates.flower).GetComponent<LevelEditor::Flower>();
    for (const LevelEditor::Flower* flower : {&first, &second})
        flower->animator->Play("FlowerClosedIdle");
    StepFrames(20);
    // Both flowers started the same state together and saw the same frames, so the difference has
    // to come from an offset of their own.
    EXPECT_NE(first.visuals->GetTransform().GetLocalScale(), second.visuals->GetTransform().GetLocalScale());
}

TEST_F(BoardAnimationsTest, ABreakingCrateThrowsEveryPieceOutAndShrinksItAway) {
    auto& flower = *Engine::Instantiate(templates.flower).GetComponent<LevelEditor::Flower>();
    // Showing the box is what builds it, so this has to come before closeObject and
    // closeBoxAnimator are used.
    flower.ShowBox(true);
    Engine::Transform& box = flower.closeObject->GetTransform();
    std::vector<glm::vec3> rest;
    for (size_t i = 0; i < box.GetChildCount(); ++i)
        rest.push_back(box.GetChild(i).GetLocalPosition());
    ASSERT_GE(rest.size(), 6u);

    flower.closeBoxAnimator->Play("FlowerBoxDestroy");
    // After 18 frames, 0.3 seconds, the pieces must have flown out while still more than half
    // their size. By 48 frames they must be scaled to nothing, so the throw is seen before the
    // shrinking ends.
    StepFrames(18);
    for (size_t i = 0; i < rest.size(); ++i) {
        const Engine::Transform& piece = box.GetChild(i);
        EXPECT_GT(glm::distance(piece.GetLocalPosition(), rest[i]), 0.4f) << piece.GetGameObject().GetName();
        EXPECT_GT(piece.GetLocalScale().x, 0.5f) << piece.GetGameObject().GetName();
    }
    StepFrames(30);
    for (size_t i = 0; i < rest.size(); ++i)
        EXPECT_EQ(box.GetChild(i).GetLocalScale(), glm::vec3(0.0f))
            << box.GetChild(i).GetGameObject().GetName();
}

TEST_F(BoardAnimationsTest, ABasketSwellsThenShrinksToNothing) {
    auto& basket = *Engine::Instantiate(templates.basket).GetComponent<GamePlay::Basket>();
    basket.OnMatchStarted();
    // Six frames catch the swelling above the normal size; 30 more, 0.6 seconds in all, must bring
    // the scale to exactly zero.
    StepFrames(6);
    EXPECT_GT(basket.GetTransform().GetLocalScale().x, 1.0f);
    StepFrames(30);
    EXPECT_EQ(basket.GetTransform().GetLocalScale(), glm::vec3(0.0f));
}
