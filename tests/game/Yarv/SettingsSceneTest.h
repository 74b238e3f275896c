#pragma once

#include "Modules/UI/ScreenManager/ScreenManager.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "Yarv/SettingsScreen.h"
#include "engine/Core/Boot.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Input/ScriptedInput.h"
#include "engine/Storage/Application.h"
#include "engine/UI/RectTransform.h"
#include "support/GameTest.h"

#include <glm/glm.hpp>

// The play scene with the screen manager, clicked through scripted input.
class SettingsSceneTest : public GameTest {
protected:
    SettingsSceneTest() {
        Engine::Application::SetIsPlaying(false);
        Modules::Utility::SceneHandler::SceneHandler::Init();
        Modules::UI::ScreenManager::ScreenManager::Init();
        Engine::Boot({}, Game::PLAY_SCENE); // the play scene brings its own event system
    }

    // The live settings screen, or null before its first showing.
    static Yarv::SettingsScreen* FindScreen() {
        return Engine::FindFirstObjectOfType<Yarv::SettingsScreen>();
    }

    static void Click(const Engine::GameObject& object) {
        const Engine::Rect rect = Engine::RectTransform::ScreenRectOf(object);
        Engine::ScriptedInput::Tap((rect.min + rect.max) * 0.5f);
        StepFrames(3);
    }
};
