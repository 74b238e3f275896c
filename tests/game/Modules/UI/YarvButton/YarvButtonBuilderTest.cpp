/*
 * Builds a button with MakeYarvButton on a real canvas and checks the finished object and what its
 * standard clips do to it. The fixture makes the event system, canvas and raycaster first, then
 * the button, and last looks up the button's image. The tests drive it with scripted presses and
 * SetInteractable, step enough frames for the clips to end, and read the outcome from the
 * transform's scale and the image's colour.
 */
#include "Modules/UI/YarvButton/YarvButtonBuilder.h"

#include "Modules/UI/YarvButton/YarvButton.h"
#include "engine/Animation/Animation.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/ScriptedInput.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace {

using namespace Modules::UI::YarvButton;

constexpr glm::vec2 SIZE{300.0f, 100.0f};
constexpr glm::vec4 COLOR{0.8f, 0.3f, 0.1f, 0.9f};
// Longer than every standard clip.
constexpr int SETTLE_FRAMES = 30;

class YarvButtonBuilderTest : public GameTest {
protected:
    static Engine::GameObject& MakeCanvas() {
        Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::GraphicRaycaster>();
        return canvas;
    }

    float Scale() const { return button.GetTransform().GetLocalScale().x; }
    glm::vec4 Color() const { return image.GetColor(); }
    glm::vec2 Center() const {
        const Engine::Rect rect = Engine::RectTransform::ScreenRectOf(button.GetGameObject());
        return (rect.min + rect.max) * 0.5f;
    }

    // Members are initialised in the order they are declared, so the canvas must stay above the
    // button that is parented to it, and the button above the image taken from it.
    Engine::GameObject& canvas = MakeCanvas();
    YarvButton& button = MakeYarvButton(canvas.GetTransform(), "Play", SIZE, COLOR);
    Engine::Image& image = *button.GetGameObject().GetComponent<Engine::Image>();
};

TEST_F(YarvButtonBuilderTest, BuildsALabelledButtonWithItsClipsUnderTheParent) {
    Engine::GameObject& object = button.GetGameObject();
    EXPECT_EQ(object.GetTransform().GetParent(), &canvas.GetTransform());
    EXPECT_EQ(object.GetComponent<Engine::RectTransform>()->GetSizeDelta(), SIZE);
    EXPECT_EQ(Color(), COLOR);
    EXPECT_NE(object.GetComponent<Engine::Animation>(), nullptr);
    const ButtonAnimations& clips = button.GetAnimations();
    EXPECT_TRUE(clips.Normal_Animation && clips.Pressed_Animation && clips.Disabled_Animation);

    const auto* label = object.GetComponentInChildren<Engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "Play");
    EXPECT_FALSE(label->IsRaycastTarget()) << "the label lets the press through to the button";
    // The label covers exactly the button's rectangle, so as a raycast target it would lie over
    // the whole of it.
    EXPECT_EQ(label->GetScreenRect().min, Engine::RectTransform::ScreenRectOf(object).min);
    EXPECT_EQ(label->GetScreenRect().max, Engine::RectTransform::ScreenRectOf(object).max);
}

TEST_F(YarvButtonBuilderTest, TheStandardClipsPressDownAndGreyOut) {
    StepFrames(SETTLE_FRAMES);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(Color(), COLOR);

    // The press stays held until Release, so the settled scale is that of the pressed state and
    // not of a passing frame.
    Engine::ScriptedInput::Press(Center());
    StepFrames(SETTLE_FRAMES);
    EXPECT_FLOAT_EQ(Scale(), PRESSED_SCALE);
    EXPECT_EQ(Color(), COLOR);

    Engine::ScriptedInput::Release();
    StepFrames(SETTLE_FRAMES);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    button.SetInteractable(false);
    StepFrames(SETTLE_FRAMES);
    const glm::vec4 grey = Color();
    // COLOR has three different channels, so equal red, green and blue show that the tint was
    // replaced, while the alpha of 0.9 has to survive.
    EXPECT_FLOAT_EQ(grey.x, grey.y);
    EXPECT_FLOAT_EQ(grey.y, grey.z);
    EXPECT_NE(grey, COLOR);
    EXPECT_FLOAT_EQ(grey.w, COLOR.w);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    button.SetInteractable(true);
    StepFrames(SETTLE_FRAMES);
    EXPECT_EQ(Color(), COLOR);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

} // namespace
