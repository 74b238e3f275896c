#pragma once

#include "LevelEditor/GameController.h"
#include "LevelEditor/PersistedTypes.h"
#include "Modules/UI/ScreenManager/ScreenManager.h"
#include "Modules/Utility/LevelSystem/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "engine/Core/Boot.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Input/ScriptedInput.h"
#include "engine/Storage/Application.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "support/GameTest.h"

#include <glm/glm.hpp>

// The play scene in play with the scene handler and the screen manager, as the game starts it; screens
// are clicked through scripted input.
class EndScreenSceneTest : public GameTest {
protected:
    using PersistenceManager = Modules::Utility::LocalPersistence::PersistenceManager;
    using ScreenType = Modules::UI::ScreenManager::ScreenType;

    static inline const auto& STAGED_LEVEL = LevelEditor::PersistedTypes::StagedLevelIndex;
    static inline const auto& ATTEMPT = Modules::Utility::LevelSystem::PersistedTypes::LevelAttemptNumber;

    EndScreenSceneTest() {
        Engine::Application::SetIsPlaying(true);
        Modules::Utility::SceneHandler::SceneHandler::Init();
        Modules::UI::ScreenManager::ScreenManager::Init();
        Engine::Boot({}, Game::PLAY_SCENE);
        StepFrames(1);
    }

    // Shown and come in, so it takes presses.
    template <typename Screen>
    static Screen& Show(ScreenType type) {
        Modules::UI::ScreenManager::ScreenManager::ShowScreen(type);
        Screen& screen = *Engine::FindFirstObjectOfType<Screen>();
        StepThroughScreenTransition();
        return screen;
    }

    static void Click(const Engine::GameObject& object) {
        const Engine::Rect rect = Engine::RectTransform::ScreenRectOf(object);
        Engine::ScriptedInput::Tap((rect.min + rect.max) * 0.5f);
        StepFrames(3);
    }

    // The play scene starts again, as every way out of a screen starts it.
    static void ReloadScene() {
        Modules::Utility::SceneHandler::SceneHandler::LoadScene(
            Modules::Utility::SceneHandler::SceneType::LevelEditor);
        StepFrames(1);
    }
};
