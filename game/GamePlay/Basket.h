#pragma once

#include "engine/Animation/Animator.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"

namespace LevelEditor {
class Flower;
}

namespace GamePlay {

class TileSlot;

// The basket under a flower in the tray: follows its flower along the tray and disappears with a match.
class Basket final : public Engine::Component {
public:
    static constexpr float MOVE_SECONDS = 0.1f;
    static constexpr float AFTER_MATCH_DELAY = 0.3f;
    static constexpr const char* DISAPPEAR_STATE = "BasketDisappear";

    Engine::Ref<Engine::GameObject> OneBasket;
    Engine::Ref<Engine::GameObject> DoubleBasket;
    Engine::Ref<Engine::GameObject> TripleBasket;
    Engine::Ref<Engine::Animator> animator;

    // To the slot's position in 0.1 s; after a match it waits 0.3 s unless its flower is still in flight.
    // An earlier move still running or waiting goes on.
    void MoveToNewTile(const TileSlot& target, const LevelEditor::Flower& flower, bool isAfterMatch);
    void OnMatchStarted();
    void OpenDouble();
    void OpenTriple();
};

} // namespace GamePlay
