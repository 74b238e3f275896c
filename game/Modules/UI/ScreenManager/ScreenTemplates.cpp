#include "Modules/UI/ScreenManager/ScreenTemplates.h"

#include "Modules/UI/ScreenManager/DefaultInfoScreen.h"
#include "Modules/UI/ScreenManager/ScreenManager.h"
#include "Modules/UI/ScreenManager/ScreenTypeNames.h"
#include "Yarv/SettingsScreen.h"
#include "engine/Core/Template.h"
#include "engine/UI/Canvas.h"

namespace Modules::UI::ScreenManager {

void RegisterScreenTemplates() {
    // The manager sets the render mode, camera and sorting when it creates the canvas in a scene.
    Engine::Templates::Register(
        ScreenManager::SCREEN_CANVAS_TEMPLATE,
        Engine::Template(ScreenManager::SCREEN_CANVAS_TEMPLATE,
                         [](Engine::GameObject& root) { root.AddComponent<Engine::Canvas>(); }));
    Engine::Templates::Register(
        ScreenManager::TemplatePath(ScreenType::DefaultInfoScreen),
        Engine::Template(Engine::EnumToString(ScreenType::DefaultInfoScreen), &DefaultInfoScreen::Build));
    Engine::Templates::Register(ScreenManager::TemplatePath(ScreenType::DefaultSettingsScreen),
                                Engine::Template(Engine::EnumToString(ScreenType::DefaultSettingsScreen),
                                                 &Yarv::SettingsScreen::Build));
}

} // namespace Modules::UI::ScreenManager
