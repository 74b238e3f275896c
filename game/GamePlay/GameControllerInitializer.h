#pragma once

#include "engine/Core/Component.h"

// Runs the current controller's match, packing, success and fail checks every frame; the checks change
// nothing when repeated, so a scene may hold this beside the controller's own step.
class GameControllerInitializer final : public Engine::Component {
public:
    void Update() override;
};
