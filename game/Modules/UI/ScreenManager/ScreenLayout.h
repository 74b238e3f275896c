#pragma once

#include "Modules/UI/YarvButton/YarvButtonBuilder.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <glm/glm.hpp>

#include <string>

namespace Engine {
class GameObject;
class Image;
} // namespace Engine

namespace Modules::UI::YarvButton {
class YarvButton;
}

namespace Modules::UI::ScreenManager {

// Builds the parts of screen templates, so pop-up screens share one layout. Reference units (1080 x 1920).
class ScreenLayout {
public:
    static constexpr float MARGIN = 48.0f;
    static constexpr float GAP = 32.0f;
    static constexpr float TITLE_HEIGHT = 96.0f;
    static constexpr glm::vec2 BUTTON_SIZE{400.0f, 120.0f};

    using Box = Engine::RectTransform::Box;

    // An element of `size` whose centre sits `position` from its parent's centre.
    static constexpr Box Centred(glm::vec2 position, glm::vec2 size) {
        return {glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), position, size};
    }

    static Engine::GameObject& AddElement(std::string name, Engine::GameObject& parent, const Box& box);
    static Engine::Image& AddImage(std::string name, Engine::GameObject& parent, const Box& box,
                                   glm::vec4 color, float cornerRadius = 0.0f);
    // Labels let the pointer through to the button or panel below them.
    static Engine::Text& AddText(std::string name, Engine::GameObject& parent, const Box& box, float fontSize,
                                 Engine::TextAlignment alignment, glm::vec4 color);

    // The screen's root fills the screen canvas with a canvas of its own, then a dimmed backdrop that takes
    // the pointer, so nothing below the open screen reacts, and a centred panel; the root's
    // ScreenTransition brings the whole screen in and out with the panel as its card. Returns the panel.
    static Engine::GameObject& BuildFrame(Engine::GameObject& root, glm::vec2 panelSize);
    // Along the panel's top, `lines` title lines high.
    static Engine::Text& AddTitle(Engine::GameObject& panel, std::string text, int lines = 1);
    // Running text across the panel from `top` below its top edge to `bottom` above its bottom edge.
    static Engine::Text& AddBody(Engine::GameObject& panel, float top, float bottom);
    // A button of BUTTON_SIZE whose bottom centre sits `height` above the panel's bottom centre.
    static YarvButton::YarvButton& AddButton(Engine::GameObject& panel, std::string name, std::string label,
                                             float height,
                                             glm::vec4 color = YarvButton::DEFAULT_BUTTON_COLOR);
};

} // namespace Modules::UI::ScreenManager
