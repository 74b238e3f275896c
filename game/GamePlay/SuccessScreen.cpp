#include "GamePlay/SuccessScreen.h"

#include "Modules/UI/ScreenManager/ScreenLayout.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "engine/Core/GameObject.h"

#include <glm/glm.hpp>

namespace GamePlay {
namespace {

using Modules::UI::ScreenManager::ScreenLayout;

constexpr glm::vec2 PANEL_SIZE{880.0f, 420.0f};

} // namespace

void SuccessScreen::Build(Engine::GameObject& root) {
    Engine::GameObject& panel = ScreenLayout::BuildFrame(root, PANEL_SIZE);
    auto& screen = root.AddComponent<SuccessScreen>();
    ScreenLayout::AddTitle(panel, TITLE);
    screen.button = &ScreenLayout::AddButton(panel, "ContinueButton", CONTINUE_LABEL, ScreenLayout::MARGIN);
}

void SuccessScreen::PrepareOnce() {
    BaseScreen::PrepareOnce();
    if (button)
        button->AddListener(this, &SuccessScreen::OnClick);
}

void SuccessScreen::OnClick() {
    Modules::Utility::SceneHandler::SceneHandler::LoadScene(
        Modules::Utility::SceneHandler::SceneType::LevelEditor);
}

} // namespace GamePlay
