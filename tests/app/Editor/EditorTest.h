#pragma once

#include "app/Editor/EditorModel.h"

#include "LevelEditor/GameController.h"
#include "Scenes/GameContent.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/SceneManager.h"
#include "engine/Storage/Application.h"
#include "engine/Storage/Resources.h"
#include "support/GameTest.h"
#include "support/ResourceFolder.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// The editor as a designer's checkout runs it: a copy of the shipped resources that is also the project
// folder, so what the editor saves is what the game reads next. The edit scene (the play scene with the
// game not playing) is built on request.
class EditorTest : public GameTest {
protected:
    using NodeType = LevelEditor::NodeType;
    using FlowerColor = LevelEditor::FlowerColor;

    EditorTest() { Engine::Application::SetProjectPath(Engine::Resources::BaseFolder()); }

    // The play scene in edit mode, its first frame run; its controller.
    static LevelEditor::GameController& OpenEditScene() {
        Engine::Application::SetIsPlaying(false);
        Engine::SceneManager::LoadSceneNow(Game::PLAY_SCENE);
        StepFrames(1);
        auto* controller = Engine::FindFirstObjectOfType<LevelEditor::GameController>();
        if (!controller)
            throw std::logic_error("The play scene has no game controller");
        return *controller;
    }

    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    ResourceFolder resources{ResourceFolder::Start::ShippedCopy};
};
