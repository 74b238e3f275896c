/*
 * Builds the settings panel in code and runs it: a sound and a haptic toggle, a close button and a
 * hidden tap area that reveals a status text. Build lays out the objects and stores references to
 * the controls in the screen component; Start attaches the click handlers and hides the text, and
 * Prepare brings the toggles up to date. The toggles handle their own clicks in
 * SettingsScreenButton, so the screen subscribes only to the close button and the info area.
 */
#include "Yarv/SettingsScreen.h"

#include "Modules/UI/ScreenManager/ScreenLayout.h"
#include "Modules/UI/ScreenManager/ScreenStyle.h"
#include "Modules/UI/YarvButton/YarvButtonBuilder.h"
#include "Modules/Utility/ABTestSystem/ABHelper.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

#include <glm/glm.hpp>

#include <string>
#include <utility>

namespace Yarv {
namespace {

using Modules::UI::ScreenManager::ScreenLayout;
using Modules::UI::ScreenManager::ScreenStyle;
using UI::SettingsScreenButton;
using UI::SettingsScreenButtonType;

constexpr int TAPS_TO_TOGGLE_INFO = 3;

// Reference units (1080 x 1920); positions are from the panel's centre.
constexpr glm::vec2 PANEL_SIZE{880.0f, 1040.0f};
constexpr ScreenLayout::Box TITLE_BOX = ScreenLayout::Centred({0.0f, 420.0f}, {784.0f, 96.0f});
// The info text lies over the info area.
constexpr ScreenLayout::Box INFO_AREA_BOX = ScreenLayout::Centred({0.0f, 260.0f}, {784.0f, 160.0f});
constexpr glm::vec2 TOGGLE_SIZE{600.0f, 140.0f};
// The boxes are spaced so that they do not overlap: sound spans y 10 to 150, below the info area's
// lower edge at 180, and haptic spans -170 to -30.
constexpr glm::vec2 SOUND_POSITION{0.0f, 80.0f};
constexpr glm::vec2 HAPTIC_POSITION{0.0f, -100.0f};
constexpr glm::vec2 STATE_SIZE{120.0f, 80.0f};
// Measured from the toggle's centre, not the panel's: the badge spans x 150 to 270, inside the
// toggle's right edge at 300.
constexpr glm::vec2 STATE_POSITION{210.0f, 0.0f};
constexpr float STATE_CORNER_RADIUS = 40.0f;
constexpr glm::vec2 CLOSE_SIZE{400.0f, 120.0f};
constexpr glm::vec2 CLOSE_POSITION{0.0f, -400.0f};
constexpr float INFO_FONT_SIZE = 32.0f;
constexpr float STATE_FONT_SIZE = 36.0f;
constexpr float BUTTON_FONT_SIZE = 48.0f;

// The info area takes taps but shows nothing.
constexpr glm::vec4 INFO_AREA_COLOR{0.0f, 0.0f, 0.0f, 0.0f};
constexpr glm::vec4 ON_COLOR{0.15f, 0.5f, 0.2f, 1.0f};
constexpr glm::vec4 OFF_COLOR{0.4f, 0.42f, 0.46f, 1.0f};
constexpr glm::vec4 STATE_TEXT_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 BUTTON_TEXT_COLOR{1.0f, 1.0f, 1.0f, 1.0f};

// A badge on the toggle's right end that the pointer passes through.
Engine::GameObject& AddStateBadge(std::string name, Engine::GameObject& toggle, const char* text,
                                  glm::vec4 color) {
    auto& image =
        ScreenLayout::AddImage(std::move(name), toggle, ScreenLayout::Centred(STATE_POSITION, STATE_SIZE),
                               color, STATE_CORNER_RADIUS);
    // The Button sits on the parent object, so a badge that took the pointer could keep taps from
    // it.
    image.SetRaycastTarget(false);
    Engine::GameObject& badge = image.GetGameObject();
    ScreenLayout::AddText("Label", badge, ScreenLayout::Centred(glm::vec2(0.0f), STATE_SIZE), STATE_FONT_SIZE,
                          Engine::TextAlignment::MiddleCenter, STATE_TEXT_COLOR)
        .SetText(text);
    return badge;
}

// A standard Button, so the settings' own controls play no click and no haptic: the framework's button
// colour on a rounded image that takes the pointer, its label letting the pointer through.
Engine::Button& AddButton(Engine::GameObject& panel, std::string name, std::string label, glm::vec2 position,
                          glm::vec2 size) {
    // A corner radius of half the height rounds the ends fully: 60 for the close button's height
    // of 120.
    Engine::GameObject& object =
        ScreenLayout::AddImage(std::move(name), panel, ScreenLayout::Centred(position, size),
                               Modules::UI::YarvButton::DEFAULT_BUTTON_COLOR, size.y / 2.0f)
            .GetGameObject();
    ScreenLayout::AddText("Label", object, Engine::RectTransform::FILL_PARENT, BUTTON_FONT_SIZE,
                          Engine::TextAlignment::MiddleCenter, BUTTON_TEXT_COLOR)
        .SetText(std::move(label));
    return object.AddComponent<Engine::Button>();
}

SettingsScreenButton& AddToggle(Engine::GameObject& panel, SettingsScreenButtonType type, std::string label,
                                glm::vec2 position) {
    Engine::GameObject& object =
        AddButton(panel, label + "Toggle", label, position, TOGGLE_SIZE).GetGameObject();
    // Its Start clears the Button's listeners, so a listener put on this button before then is
    // lost.
    auto& toggle = object.AddComponent<SettingsScreenButton>();
    toggle.buttonType = type;
    // Both badges lie on the same spot; the toggle's ShowState activates one and deactivates the
    // other, so neither is hidden here.
    toggle.enabledState = &AddStateBadge("On", object, "On", ON_COLOR);
    toggle.disabledState = &AddStateBadge("Off", object, "Off", OFF_COLOR);
    return toggle;
}

// A plain Button, so the hidden trigger gives no sound or haptic away.
Engine::Button& AddInfoArea(Engine::GameObject& panel) {
    return ScreenLayout::AddImage("InfoArea", panel, INFO_AREA_BOX, INFO_AREA_COLOR)
        .GetGameObject()
        .AddComponent<Engine::Button>();
}

} // namespace

void SettingsScreen::Build(Engine::GameObject& root) {
    Engine::GameObject& panel = ScreenLayout::BuildFrame(root, PANEL_SIZE);
    // The component goes on the root, and its fields are filled below. They have to be set before
    // Start, which skips an unset control without an error.
    auto& screen = root.AddComponent<SettingsScreen>();
    ScreenLayout::AddText("Title", panel, TITLE_BOX, ScreenStyle::TITLE_FONT_SIZE,
                          Engine::TextAlignment::MiddleCenter, ScreenStyle::TITLE_COLOR)
        .SetText(TITLE);
    screen.infoButton = &AddInfoArea(panel);
    screen.infoText = &ScreenLayout::AddText("InfoText", panel, INFO_AREA_BOX, INFO_FONT_SIZE,
                                             Engine::TextAlignment::MiddleCenter, ScreenStyle::TITLE_COLOR);
    screen.soundButton = &AddToggle(panel, SettingsScreenButtonType::Sound, SOUND_LABEL, SOUND_POSITION);
    screen.hapticButton = &AddToggle(panel, SettingsScreenButtonType::Haptic, HAPTIC_LABEL, HAPTIC_POSITION);
    screen.homeButton = &AddButton(panel, "CloseButton", CLOSE_LABEL, CLOSE_POSITION, CLOSE_SIZE);
}

void SettingsScreen::Start() {
    // Each handler copies this Ref and tests it, so a click after the screen is gone does nothing.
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
        // Read once here, so the text keeps the status it had when the screen started.
        infoText->SetText(Modules::Utility::ABTestSystem::ABHelper::GetABStatusString());
        infoText->GetGameObject().SetActive(false);
    }
}

void SettingsScreen::Prepare(const Modules::UI::ScreenManager::BaseScreenParameters* parameters) {
    BaseScreen::Prepare(parameters);
    // The switches may have changed since the last showing, and the toggles hold no copy of them,
    // so each one reads its switch again.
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
    // Each tap is timed against the one before it, not against the first, so three taps count as
    // long as no gap exceeds tapInterval. A longer gap makes this tap number 1 of a new run.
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
    // With the count at 0 the next tap becomes number 1 through either branch above, so hiding the
    // text again takes three more taps.
    lastPressedTime = 0.0f;
    pressCount = 0;
}

} // namespace Yarv
