/*
 * Fills the engine's template registry with the screen canvas and the pop-up screens. Each screen
 * is stored under the path ScreenManager derives from its type, so both sides share one key. It
 * has to run before the first screen is shown, because showing one without a template throws.
 */
#include "Modules/UI/ScreenManager/ScreenTemplates.h"

#include "GamePlay/FailScreen.h"
#include "GamePlay/LevelLoadErrorScreen.h"
#include "GamePlay/SuccessScreen.h"
#include "Modules/UI/ScreenManager/DefaultInfoScreen.h"
#include "Modules/UI/ScreenManager/ScreenManager.h"
#include "Modules/UI/ScreenManager/ScreenTypeNames.h"
#include "Yarv/SettingsScreen.h"
#include "engine/Core/Template.h"
#include "engine/UI/Canvas.h"

#include <utility>

namespace Modules::UI::ScreenManager {
namespace {

void RegisterScreen(ScreenType type, Engine::Template::Builder build) {
    // The full path, such as "Screens/FailScreen", is the key; the template itself carries the
    // bare member name, "FailScreen".
    Engine::Templates::Register(ScreenManager::TemplatePath(type),
                                Engine::Template(Engine::EnumToString(type), std::move(build)));
}

} // namespace

void RegisterScreenTemplates() {
    // The manager sets the render mode, camera and sorting when it creates the canvas in a scene.
    Engine::Templates::Register(
        ScreenManager::SCREEN_CANVAS_TEMPLATE,
        Engine::Template(ScreenManager::SCREEN_CANVAS_TEMPLATE,
                         [](Engine::GameObject& root) { root.AddComponent<Engine::Canvas>(); }));
    RegisterScreen(ScreenType::SuccessScreen, &GamePlay::SuccessScreen::Build);
    RegisterScreen(ScreenType::FailScreen, &GamePlay::FailScreen::Build);
    RegisterScreen(ScreenType::DefaultInfoScreen, &DefaultInfoScreen::Build);
    // The key follows the enum member, not the class that builds the screen, so this one is found
    // under "Screens/DefaultSettingsScreen".
    RegisterScreen(ScreenType::DefaultSettingsScreen, &Yarv::SettingsScreen::Build);
    RegisterScreen(ScreenType::LevelLoadErrorScreen, &GamePlay::LevelLoadErrorScreen::Build);
}

} // namespace Modules::UI::ScreenManager
