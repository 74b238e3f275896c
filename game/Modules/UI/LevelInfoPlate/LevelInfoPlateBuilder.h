#pragma once

#include "engine/UI/Image.h"

#include <glm/glm.hpp>

#include <array>

namespace Engine {
class Transform;
}

namespace Modules::UI::YarvButton {
class YarvButton;
}

namespace Modules::UI::LevelInfoPlate {

class LevelInfoPlate;

// The progress bar's fill and its won-stage markers, shared by every bar over a level's stages.
constexpr glm::vec4 STAGE_FILL_COLOR{0.3f, 0.75f, 0.95f, 1.0f};
constexpr glm::vec4 STAGE_MARKER_COLOR{1.0f, 0.8f, 0.25f, 1.0f};
// Linear RGBA. Dark enough behind the white labels for 4.5:1 and more, over whatever scenery is behind.
constexpr glm::vec4 PLATE_COLOR{0.16f, 0.36f, 0.24f, 1.0f};
// A lighter green, so the round button stands out of the plate with its white icon.
constexpr glm::vec4 BUTTON_COLOR{0.25f, 0.52f, 0.34f, 1.0f};

// The tutorial hints of levels 1 to 3, by index in tutorialObjects.
constexpr std::array<const char*, 3> TUTORIAL_TEXTS{
    "tap flowers, three of a colour bloom away",
    "taking a flower sends water on and opens the ones behind it",
    "boxes break when water reaches them",
};

// The plate at the top centre of canvas (an object carrying a Canvas), every field wired: the level and
// stage labels at its left, the hidden move counter, the progress bar with its fill and the two hidden
// stage markers over it, and the hidden hints under it. Its size fits every screen from 9:21 to 4:3.
// Nothing on it catches the pointer.
LevelInfoPlate& MakeLevelInfoPlate(Engine::Transform& canvas);
// A round button with a built-in icon at the plate's right end, for the scene to give its behaviour.
YarvButton::YarvButton& AddPlateButton(LevelInfoPlate& plate, Engine::ImageShape icon);

} // namespace Modules::UI::LevelInfoPlate
