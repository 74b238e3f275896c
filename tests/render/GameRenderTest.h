#pragma once

#include "LevelEditor/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "Scenes/GameContent.h"
#include "StartupHooks.h"
#include "engine/Core/Boot.h"
#include "engine/Core/Random.h"
#include "engine/Input/Screen.h"
#include "engine/Physics/Camera.h"
#include "engine/Platform/Window.h"
#include "engine/Render/GlRenderBackend.h"
#include "support/GameTest.h"

#include <glm/glm.hpp>

#include <cstdint>

// The whole game on the real GL renderer, in an offscreen window at the portrait default, started on a
// chosen level; frames are read back to judge what a player would see.
class GameRenderTest : public GameTest {
protected:
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;
    static constexpr uint64_t SEED = 1;

    void StartLevel(int32_t level) {
        Modules::Utility::LocalPersistence::PersistenceManager::Set(
            LevelEditor::PersistedTypes::StagedLevelIndex, level);
        Engine::Random::Seed(SEED);
        Engine::InstallRandom::Seed(SEED);
        Engine::Boot(Game::GetStartupHooks(), Game::PLAY_SCENE);
    }

    Engine::PixelImage Frame() { return renderer.RenderToImage(); }

    // Where a world point shows in the frame, in pixels with y up.
    static glm::ivec2 OnScreen(glm::vec3 world) {
        const glm::vec3 point = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {static_cast<int>(point.x), static_cast<int>(point.y)};
    }
    static bool IsInside(const Engine::PixelImage& image, glm::ivec2 pixel) {
        return pixel.x >= 0 && pixel.y >= 0 && pixel.x < image.width && pixel.y < image.height;
    }

    // Constructed after the services' reset, so the window's size is the Screen's.
    Engine::Window window{Engine::WindowOptions{"game render test", WIDTH, HEIGHT, false}};
    Engine::GlRenderBackend renderer;
};
