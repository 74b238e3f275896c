#include "Yarv/SettingsScreen.h"

#include "Modules/UI/ScreenManager/ScreenStyle.h"
#include "Modules/UI/YarvButton/YarvButton.h"
#include "Modules/UI/YarvButton/YarvButtonBuilder.h"
#include "Modules/Utility/ABTestSystem/ABHelper.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

#include <glm/glm.hpp>

#include <string>
#include <utility>

namespace Yarv {
namespace {

using Modules::UI::ScreenManager::ScreenStyle;
using UI::SettingsScreenButton;
using UI::SettingsScreenButtonType;

constexpr int TAPS_TO_TOGGLE_INFO = 3;

// Reference units (1080 x 1920); positions are from the panel's centre.
constexpr glm::vec2 PANEL_SIZE{880.0f, 1040.0f};
constexpr glm::vec2 TITLE_POSITION{0.0f, 420.0f};
constexpr glm::vec2 TITLE_SIZE{784.0f, 96.0f};
constexpr glm::vec2 INFO_AREA_POSITION{0.0f, 260.0f};
constexpr glm::vec2 INFO_AREA_SIZE{784.0f, 160.0f};
constexpr glm::vec2 TOGGLE_SIZE{600.0f, 140.0f};
constexpr glm::vec2 SOUND_POSITION{0.0f, 80.0f};
constexpr glm::vec2 HAPTIC_POSITION{0.0f, -100.0f};
constexpr glm::vec2 STATE_SIZE{120.0f, 80.0f};
constexpr glm::vec2 STATE_POSITION{210.0f, 0.0f};
constexpr float STATE_CORNER_RADIUS = 40.0f;
constexpr glm::vec2 CLOSE_SIZE{400.0f, 120.0f};
constexpr glm::vec2 CLOSE_POSITION{0.0f, -400.0f};
constexpr float INFO_FONT_SIZE = 32.0f;
constexpr float STATE_FONT_SIZE = 36.0f;

// The info area takes taps but shows nothing.
constexpr glm::vec4 INFO_AREA_COLOR{0.0f, 0.0f, 0.0f, 0.0f};
constexpr glm::vec4 ON_COLOR{0.3f, 0.75f, 0.35f, 1.0f};
constexpr glm::vec4 OFF_COLOR{0.6f, 0.62f, 0.66f, 1.0f};
constexpr glm::vec4 STATE_TEXT_COLOR{1.0f, 1.0f, 1.0f, 1.0f};

// An element of `size` whose centre sits `position` from its parent's centre.
Engine::GameObject& AddCentred(std::string name, Engine::Transform& parent, glm::vec2 position,
                               glm::vec2 size) {
    Engine::GameObject& element = Engine::GameObject::Create(std::move(name), &parent);
    auto& rect = element.AddComponent<Engine::RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return element;
}

void PlaceCentred(Engine::GameObject& element, glm::vec2 position) {
    element.GetComponent<Engine::RectTransform>()->SetAnchoredPosition(position);
}

// Labels let the pointer through to what lies below them.
Engine::Text& AddLabel(std::string name, Engine::Transform& parent, glm::vec2 position, glm::vec2 size,
                       std::string text, float fontSize, glm::vec4 color) {
    auto& label = AddCentred(std::move(name), parent, position, size).AddComponent<Engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

// A badge on the toggle's right end that the pointer passes through.
Engine::GameObject& AddStateBadge(std::string name, Engine::Transform& toggle, const char* text,
                                  glm::vec4 color) {
    Engine::GameObject& badge = AddCentred(std::move(name), toggle, STATE_POSITION, STATE_SIZE);
    auto& image = badge.AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(STATE_CORNER_RADIUS);
    image.SetRaycastTarget(false);
    AddLabel("Label", badge.GetTransform(), glm::vec2(0.0f), STATE_SIZE, text, STATE_FONT_SIZE,
             STATE_TEXT_COLOR);
    return badge;
}

SettingsScreenButton& AddToggle(Engine::GameObject& panel, SettingsScreenButtonType type, std::string label,
                                glm::vec2 position) {
    auto& button = Modules::UI::YarvButton::MakeYarvButton(panel.GetTransform(), label, TOGGLE_SIZE);
    Engine::GameObject& object = button.GetGameObject();
    object.SetName(label + "Toggle");
    PlaceCentred(object, position);
    auto& toggle = object.AddComponent<SettingsScreenButton>();
    toggle.buttonType = type;
    toggle.enabledState = &AddStateBadge("On", object.GetTransform(), "On", ON_COLOR);
    toggle.disabledState = &AddStateBadge("Off", object.GetTransform(), "Off", OFF_COLOR);
    return toggle;
}

// A plain Button, so the hidden trigger gives no sound or haptic away.
Engine::Button& AddInfoArea(Engine::GameObject& panel) {
    Engine::GameObject& area =
        AddCentred("InfoArea", panel.GetTransform(), INFO_AREA_POSITION, INFO_AREA_SIZE);
    area.AddComponent<Engine::Image>().SetColor(INFO_AREA_COLOR);
    return area.AddComponent<Engine::Button>();
}

Engine::Button& AddCloseButton(Engine::GameObject& panel) {
    auto& button = Modules::UI::YarvButton::MakeYarvButton(panel.GetTransform(), SettingsScreen::CLOSE_LABEL,
                                                           CLOSE_SIZE);
    button.GetGameObject().SetName("CloseButton");
    PlaceCentred(button.GetGameObject(), CLOSE_POSITION);
    return button;
}

void FillParent(Engine::GameObject& object) {
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetAnchorMin(glm::vec2(0.0f));
    rect.SetAnchorMax(glm::vec2(1.0f));
    rect.SetSizeDelta(glm::vec2(0.0f));
}

} // namespace

void SettingsScreen::Build(Engine::GameObject& root) {
    FillParent(root);
    root.AddComponent<Engine::Canvas>();
    root.AddComponent<Engine::GraphicRaycaster>();
    auto& screen = root.AddComponent<SettingsScreen>();
    // Takes the pointer, so nothing below the open screen reacts.
    Engine::GameObject& backdrop = Engine::GameObject::Create("Backdrop", &root.GetTransform());
    FillParent(backdrop);
    backdrop.AddComponent<Engine::Image>().SetColor(ScreenStyle::BACKDROP_COLOR);
    Engine::GameObject& panel = AddCentred("Panel", root.GetTransform(), glm::vec2(0.0f), PANEL_SIZE);
    auto& panelImage = panel.AddComponent<Engine::Image>();
    panelImage.SetColor(ScreenStyle::PANEL_COLOR);
    panelImage.SetCornerRadius(ScreenStyle::PANEL_CORNER_RADIUS);
    AddLabel("Title", panel.GetTransform(), TITLE_POSITION, TITLE_SIZE, TITLE, ScreenStyle::TITLE_FONT_SIZE,
             ScreenStyle::TITLE_COLOR);
    screen.infoButton = &AddInfoArea(panel);
    screen.infoText = &AddLabel("InfoText", panel.GetTransform(), INFO_AREA_POSITION, INFO_AREA_SIZE, {},
                                INFO_FONT_SIZE, ScreenStyle::TITLE_COLOR);
    screen.soundButton = &AddToggle(panel, SettingsScreenButtonType::Sound, SOUND_LABEL, SOUND_POSITION);
    screen.hapticButton = &AddToggle(panel, SettingsScreenButtonType::Haptic, HAPTIC_LABEL, HAPTIC_POSITION);
    screen.homeButton = &AddCloseButton(panel);
}

void SettingsScreen::Start() {
    const Engine::Ref<SettingsScreen> self(this);
    if (homeButton)
        homeButton->OnClick().Subscribe([self] {
            if (self)
                self->OnHomeButtonClick();
        });
    if (infoButton)
        infoButton->OnClick().Subscribe([self] {
            if (self)
                self->OnInfoTriggerClicked();
        });
    if (infoText) {
        infoText->SetText(Modules::Utility::ABTestSystem::ABHelper::GetABStatusString());
        infoText->GetGameObject().SetActive(false);
    }
}

void SettingsScreen::Prepare(const Modules::UI::ScreenManager::BaseScreenParameters* parameters) {
    BaseScreen::Prepare(parameters);
    if (soundButton)
        soundButton->Prepare();
    if (hapticButton)
        hapticButton->Prepare();
}

void SettingsScreen::OnHomeButtonClick() {
    HideScreen();
}

void SettingsScreen::OnInfoTriggerClicked() {
    const float now = Engine::Time::GameTime();
    if (now - lastPressedTime > tapInterval) {
        lastPressedTime = now;
        pressCount = 1;
        return;
    }
    ++pressCount;
    lastPressedTime = now;
    if (pressCount < TAPS_TO_TOGGLE_INFO)
        return;
    if (infoText) {
        Engine::GameObject& text = infoText->GetGameObject();
        text.SetActive(!text.IsActiveSelf());
    }
    lastPressedTime = 0.0f;
    pressCount = 0;
}

} // namespace Yarv
