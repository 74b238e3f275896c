/*
 * Checks how a basket travels to a new slot and how its looks follow a match. MoveToNewTile starts
 * a timed move, delayed when the basket packs up after a match with a settled flower, and the
 * tests let time pass in small waits to catch the basket before, during and after it.
 */
#include "GamePlay/Basket.h"

#include "GamePlay/TileSlot.h"
#include "game/LevelEditor/BoardParts.h"
#include "support/GameTest.h"

namespace {

using GamePlay::Basket;
using GamePlay::TileSlot;

constexpr glm::vec3 START{0.0f, -3.0f, 0.0f};

class BasketTest : public GameTest {
protected:
    // Starts with the single look shown and the other two hidden, the state from which OpenDouble
    // and OpenTriple take over.
    BasketTest() {
        Engine::GameObject& root = Engine::GameObject::Create("Basket");
        root.GetTransform().SetPosition(START);
        basket = &root.AddComponent<Basket>();
        basket->OneBasket = BoardParts::AddChild(root, "One");
        basket->DoubleBasket = BoardParts::AddChild(root, "Double");
        basket->TripleBasket = BoardParts::AddChild(root, "Triple");
        basket->animator = BoardParts::AddAnimator(root, {Basket::DISAPPEAR_STATE});
        basket->DoubleBasket->SetActive(false);
        basket->TripleBasket->SetActive(false);
    }

    static TileSlot& MakeSlot(glm::vec3 position) {
        Engine::GameObject& object = Engine::GameObject::Create("Slot");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<TileSlot>();
    }
    glm::vec3 Position() const { return basket->GetTransform().GetPosition(); }

    Basket* basket = nullptr;
    LevelEditor::Flower& flower = BoardParts::BuildFlower(Engine::GameObject::Create("Flower"));
};

TEST_F(BasketTest, ABasketWaitsAfterAMatchOnlyWithASettledFlowerAndThenMovesInATenth) {
    const struct {
        const char* name;
        bool afterMatch;
        bool flowerInFlight;
        float delay;
    } cases[] = {
        {"packed with a settled flower", true, false, 0.3f},
        {"packed with its flower in flight", true, true, 0.0f},
        {"shifted by a new flower", false, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left the basket on its slot, which has the same position as the next
        // one, so without this there would be no move to see.
        basket->GetTransform().SetPosition(START);
        const TileSlot& slot = MakeSlot({-1.0f, -3.0f, 0.0f});
        flower.IsMovingToTile = c.flowerInFlight;
        basket->MoveToNewTile(slot, flower, c.afterMatch);
        Wait(0.01f);
        EXPECT_EQ(Position() == START, c.delay > 0.0f) << "waiting or moving at once";
        // Time is now delay + 0.08 s, just short of the end of a tenth of a second's move; the
        // last wait brings it to delay + 0.11 s. For the 0.3 delay these are 0.38 s and 0.41 s.
        Wait(c.delay + Basket::MOVE_SECONDS - 0.03f);
        EXPECT_NE(Position(), slot.GetTransform().GetPosition());
        Wait(0.03f);
        EXPECT_EQ(Position(), slot.GetTransform().GetPosition());
    }
}

TEST_F(BasketTest, ANewMoveLeavesAWaitingMoveToRunLater) {
    const TileSlot& packed = MakeSlot({-1.0f, -3.0f, 0.0f});
    const TileSlot& shifted = MakeSlot({1.0f, -3.0f, 0.0f});
    // The packed move waits 0.3 s and ends at about 0.4 s, while the shifted one runs at once and
    // ends at 0.1 s. At 0.15 s the basket is on the right, at 0.45 s on the left: the older
    // request has the last word.
    basket->MoveToNewTile(packed, flower, true);
    basket->MoveToNewTile(shifted, flower, false);
    Wait(0.15f);
    EXPECT_EQ(Position(), shifted.GetTransform().GetPosition());
    Wait(0.3f);
    EXPECT_EQ(Position(), packed.GetTransform().GetPosition());
}

TEST_F(BasketTest, AMatchPlaysTheDisappearingStateAndTheLooksSwapAsTheTemplateAsks) {
    basket->OnMatchStarted();
    EXPECT_EQ(basket->animator->GetCurrentStateName(), "BasketDisappear");

    basket->OpenDouble();
    EXPECT_FALSE(basket->OneBasket->IsActiveSelf());
    EXPECT_TRUE(basket->DoubleBasket->IsActiveSelf());
    // Called with the double look showing, so it must hide that one as well as the single.
    basket->OpenTriple();
    EXPECT_FALSE(basket->OneBasket->IsActiveSelf());
    EXPECT_FALSE(basket->DoubleBasket->IsActiveSelf());
    EXPECT_TRUE(basket->TripleBasket->IsActiveSelf());
}

} // namespace
