#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"

#include <cstdint>

namespace LevelEditor {
class Flower;
}

namespace GamePlay {

class Basket;

// One slot of the tray. Its own position and rotation are where a flower's first flight lands and where
// its basket stands.
class TileSlot final : public Engine::Component {
public:
    void Init(int32_t index) { Index = index; }

    // Where a flower stands when it is moved along the tray.
    Engine::Ref<Engine::Transform> FlowerTarget;
    Engine::Ref<LevelEditor::Flower> Flower;
    // After a match it may still name the disappearing basket until another is written over it.
    Engine::Ref<GamePlay::Basket> Basket;
    int32_t Index = 0;
};

} // namespace GamePlay
