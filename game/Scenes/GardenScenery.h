#pragma once

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/MeshRenderer.h"

namespace Game {

// The play scene's still looks around the board: the meadow behind everything, the lawn the nodes stand
// on, the hedge that follows the highest node, the shelf under the tray's slots, and the garden beside the
// board that the camera passes over between stages.
class GardenScenery {
public:
    // Backdrop, lawn and the garden beside the board, under the scenery.
    static void AddGarden(Engine::Transform& scenery);
    // The hedge, under the object the controller moves to the highest node.
    static void AddHedge(Engine::Transform& topLand);
    // The shelf, under the tray.
    static Engine::MeshRenderer& AddShelf(Engine::Transform& tray);
    // The look of one slot, under the slot, so it can pulse while the slot keeps its place.
    static Engine::MeshRenderer& AddSlotLook(Engine::Transform& slot);
};

} // namespace Game
