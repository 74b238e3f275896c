/*
 * Looks up the controller afresh each frame and runs its checks in a fixed order: matches,
 * packing, success, then failure.
 */
#include "GamePlay/GameControllerInitializer.h"

#include "LevelEditor/GameController.h"

void GameControllerInitializer::Update() {
    LevelEditor::GameController* controller = LevelEditor::GameController::Ins();
    if (!controller)
        return;
    controller->CheckForMatchUpdate();
    controller->SortTiles(true);
    controller->CheckForSuccess();
    controller->CheckForFail();
}
