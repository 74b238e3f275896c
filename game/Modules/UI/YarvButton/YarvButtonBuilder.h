#pragma once

#include "Modules/UI/YarvButton/ButtonAnimations.h"
#include "engine/UI/Image.h"

#include <glm/glm.hpp>

#include <string>

namespace Engine {
class Transform;
}

namespace Modules::UI::YarvButton {

class YarvButton;

// RGBA as the screen shows it; dark enough under a white label for 4.5:1.
constexpr glm::vec4 DEFAULT_BUTTON_COLOR{0.1f, 0.45f, 0.75f, 1.0f};
// The uniform scale the standard pressed clip ends at.
constexpr float PRESSED_SCALE = 0.92f;

// The standard state clips for a button whose image has `color`: back to full size in that colour,
// a slight press-down, and a grey of the colour's brightness.
ButtonAnimations MakeButtonAnimations(glm::vec4 color);

// A labelled button of `size` centred in `parent`, which lies in a canvas: a rounded image carrying the
// button, its standard clips and its clip player, and the label as a child that lets the pointer through.
// Callers place it through the object's RectTransform and find the label as its Text child.
YarvButton& MakeYarvButton(Engine::Transform& parent, std::string label, glm::vec2 size,
                           glm::vec4 color = DEFAULT_BUTTON_COLOR);
// The same as a disc of `diameter` with a built-in icon drawn in the label colour in place of a label.
YarvButton& MakeYarvIconButton(Engine::Transform& parent, Engine::ImageShape icon, float diameter,
                               glm::vec4 color = DEFAULT_BUTTON_COLOR);

} // namespace Modules::UI::YarvButton
