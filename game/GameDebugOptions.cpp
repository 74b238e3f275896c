#include "GameDebugOptions.h"

#include "LevelEditor/GameController.h"
#include "Modules/Utility/InputController/InputControllerBase.h"
#include "engine/Debug/DebugOptions.h"

#include <fmt/format.h>

namespace Game {

using LevelEditor::GameController;
using Modules::Utility::InputController::InputControllerBase;

void GameDebugOptions::Register() {
    Engine::DebugOptions::AddInt(LEVEL_SYSTEM, LEVEL_INDEX, &GameController::LevelIndexStaged,
                                 &GameController::SetLevelIndexStaged);
    Engine::DebugOptions::AddAction(LEVEL_SYSTEM, LOAD_LEVEL, &GameController::LoadLevelSr);
    Engine::DebugOptions::AddInt(INPUT, MOVE_THRESHOLD_FACTOR, &InputControllerBase::GetMoveThresholdFactor,
                                 &InputControllerBase::SetMoveThresholdFactor);
    Engine::DebugOptions::SetStatusSource(&CurrentStage);
}

std::string GameDebugOptions::CurrentStage() {
    const GameController* controller = GameController::Ins();
    if (!controller)
        return "No stage";
    return fmt::format("Level {} \u00b7 Stage {}", controller->LevelIndex, controller->StageIndex);
}

} // namespace Game
