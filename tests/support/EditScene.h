#pragma once

#include "LevelEditor/GameController.h"
#include "Scenes/GameContent.h"
#include "engine/Core/Frame.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/SceneManager.h"
#include "engine/Storage/Application.h"

#include <stdexcept>

// The play scene as the level editor opens it (the game not playing), its first frame run; its controller.
inline LevelEditor::GameController& OpenEditScene() {
    Engine::Application::SetIsPlaying(false);
    Engine::SceneManager::LoadSceneNow(Game::PLAY_SCENE);
    Engine::Step(1.0f / 60.0f);
    auto* controller = Engine::FindFirstObjectOfType<LevelEditor::GameController>();
    if (!controller)
        throw std::logic_error("The play scene has no game controller");
    return *controller;
}
