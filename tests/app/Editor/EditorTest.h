#pragma once

#include "app/Editor/EditorModel.h"

#include "engine/Storage/Application.h"
#include "engine/Storage/Resources.h"
#include "support/EditScene.h"
#include "support/GameTest.h"
#include "support/ResourceFolder.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// The editor as a designer's checkout runs it: a copy of the shipped resources that is also the project
// folder, so what the editor saves is what the game reads next. OpenEditScene builds the edit scene.
class EditorTest : public GameTest {
protected:
    using NodeType = LevelEditor::NodeType;
    using FlowerColor = LevelEditor::FlowerColor;

    EditorTest() { Engine::Application::SetProjectPath(Engine::Resources::BaseFolder()); }

    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    ResourceFolder resources{ResourceFolder::Start::ShippedCopy};
};
