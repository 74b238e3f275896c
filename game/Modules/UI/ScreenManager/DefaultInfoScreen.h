#pragma once

#include "Modules/UI/ScreenManager/BaseScreen.h"
#include "engine/Core/Object.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

namespace Engine {
class GameObject;
}

namespace Modules::UI::ScreenManager {

// A titled text panel with a close button.
class DefaultInfoScreen final : public BaseScreen {
public:
    static constexpr const char* DEFAULT_TITLE = "Info";
    static constexpr const char* CLOSE_LABEL = "Close";

    // The template: a dimmed backdrop, a panel with the title, the body and the close button.
    static void Build(Engine::GameObject& root);

    // The close button hides the screen.
    void PrepareOnce() override;
    // DefaultInfoScreenParameters replace both texts; other or absent parameters keep the texts shown.
    void Prepare(const BaseScreenParameters* parameters) override;

    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> bodyText;
    Engine::Ref<Engine::Button> closeButton;
};

} // namespace Modules::UI::ScreenManager
