/*
 * Checks that a settings button opens the settings screen when tapped, and that it refuses to
 * start without its Yarv button. The fixture adds a canvas to the booted play scene, and taps then
 * travel through scripted input to the button's listeners.
 */
#include "UI/SettingsButton.h"

#include "Modules/UI/YarvButton/YarvButton.h"
#include "Modules/UI/YarvButton/YarvButtonBuilder.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/GraphicRaycaster.h"
#include "game/Yarv/SettingsSceneTest.h"

#include <glm/glm.hpp>

#include <stdexcept>

namespace {

// A settings button on a canvas of the play scene, tapped through the event system.
class SettingsButtonTest : public SettingsSceneTest {
protected:
    SettingsButtonTest() {
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::GraphicRaycaster>();
    }

    // The base constructor has booted the play scene by the time this object is created, and the
    // constructor body can already add components to it.
    Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
};

TEST_F(SettingsButtonTest, ATapOpensTheSettingsScreenInPlaceOfOtherListeners) {
    auto& button =
        Modules::UI::YarvButton::MakeYarvButton(canvas.GetTransform(), "Settings", glm::vec2(200.0f));
    int editorListenerCalls = 0;
    button.AddListener([&editorListenerCalls] { ++editorListenerCalls; });
    button.GetGameObject().AddComponent<UI::SettingsButton>().Source =
        Yarv::SettingsScreenOpenSource::Gameplay;
    // The frame starts the component, which must drop the listener added above but not open the
    // screen by itself.
    StepFrames(1);
    ASSERT_EQ(FindScreen(), nullptr);

    Click(button.GetGameObject());
    const Yarv::SettingsScreen* screen = FindScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->GetGameObject().IsActiveInHierarchy());
    EXPECT_EQ(editorListenerCalls, 0);
}

TEST_F(SettingsButtonTest, StartingWithoutAYarvButtonThrows) {
    auto& settingsButton = canvas.AddComponent<UI::SettingsButton>();
    EXPECT_THROW(settingsButton.Start(), std::logic_error);
}

} // namespace
