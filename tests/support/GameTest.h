#pragma once

#include "GameServices.h"
#include "Modules/UI/ScreenManager/ScreenTransition.h"
#include "Scenes/GameContent.h"
#include "engine/Core/Frame.h"
#include "engine/Storage/Application.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

// Game tests start with every service at its process-start state, the game's content registered and
// an empty device store of their own.
class GameTest : public ::testing::Test {
protected:
    GameTest() {
        Game::ResetAllServices();
        Engine::Application::SetPersistentDataPath(dataDir.Path());
        Game::RegisterGameContent();
    }
    void TearDown() override { Game::ResetAllServices(); }

    static void StepFrames(int frames, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i)
            Engine::Step(delta);
    }
    // Steps of a hundredth, so a test reads just before and just after each moment it names.
    static constexpr float STEP = 0.01f;
    static void Wait(float seconds) { StepFrames(static_cast<int>(std::lround(seconds / STEP)), STEP); }
    // Frames of 1/60 s that see a pop-up screen's whole entrance or exit through.
    static void StepThroughScreenTransition() {
        StepFrames(static_cast<int>(Modules::UI::ScreenManager::ScreenTransition::DURATION * 60.0f) + 2);
    }

    TempDir dataDir;
};
