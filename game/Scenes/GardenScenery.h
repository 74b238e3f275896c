#pragma once

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

namespace Game {

// The play scene's still looks around the board: a backdrop, the lawn the nodes stand on, the hedge that
// follows the highest node and the shelf under the tray's slots.
class GardenScenery {
public:
    // Backdrop and lawn, under the scenery.
    static void AddGarden(Engine::Transform& scenery);
    // The hedge, under the object the controller moves to the highest node.
    static void AddHedge(Engine::Transform& topLand);
    // The shelf, under the tray.
    static void AddShelf(Engine::Transform& tray);
    // The look of one slot, on the slot's own object.
    static void AddSlotLook(Engine::GameObject& slot);
};

} // namespace Game
