#pragma once

#include <glm/glm.hpp>

namespace Engine {
class Transform;
}

namespace GamePlay::Tutorial {

class MechanicTutorial;

// The hint's pill and its text: white on a dark, nearly opaque green, readable over any backdrop.
constexpr glm::vec4 HINT_PILL_COLOR{0.03f, 0.09f, 0.06f, 0.92f};
constexpr glm::vec4 HINT_TEXT_COLOR{1.0f};

// The tutorial over the whole of canvas, every field wired: the hidden hint pill above the tray and the
// hidden hand. Build it after the rest of the canvas so it draws on top.
MechanicTutorial& MakeMechanicTutorial(Engine::Transform& canvas);

} // namespace GamePlay::Tutorial
