#include "GameServices.h"

#include "Modules/Utility/InputController/InputControllerBase.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "engine/Core/Frame.h"

namespace Game {

void ResetAllServices() {
    // The engine first: objects' OnDestroy may still reach the services.
    Engine::ResetAll();
    Modules::Utility::SceneHandler::SceneHandler::Reset();
    Modules::Utility::InputController::InputControllerBase::Reset();
}

} // namespace Game
