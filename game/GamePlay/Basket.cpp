/*
 * Slides the basket with a tween and switches between its three looks. The looks and the animator
 * are checked before use, so a basket without one of them skips that step.
 */
#include "GamePlay/Basket.h"

#include "GamePlay/TileSlot.h"
#include "LevelEditor/Flower.h"
#include "engine/Tween/Tweens.h"

namespace GamePlay {
namespace {

void SetShown(const Engine::Ref<Engine::GameObject>& look, bool shown) {
    if (look)
        look->SetActive(shown);
}

} // namespace

void Basket::MoveToNewTile(const TileSlot& target, const LevelEditor::Flower& flower, bool isAfterMatch) {
    // The flower's own delay rule, so a settled flower and its basket move together.
    const float delay = isAfterMatch && !flower.IsMovingToTile ? AFTER_MATCH_DELAY : 0.0f;
    Engine::Tweens::Move(GetTransform(), target.GetTransform().GetPosition(), MOVE_SECONDS).SetDelay(delay);
}

void Basket::OnMatchStarted() {
    if (animator)
        animator->Play(DISAPPEAR_STATE);
}

// Leaves the triple look untouched, as it expects to start from the single one.
void Basket::OpenDouble() {
    SetShown(OneBasket, false);
    SetShown(DoubleBasket, true);
}

// Hides both smaller looks, so it works whether or not OpenDouble ran before.
void Basket::OpenTriple() {
    SetShown(OneBasket, false);
    SetShown(DoubleBasket, false);
    SetShown(TripleBasket, true);
}

} // namespace GamePlay
