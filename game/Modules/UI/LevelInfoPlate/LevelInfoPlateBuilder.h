#pragma once

#include <glm/vec4.hpp>

#include <array>

namespace Engine {
class Transform;
}

namespace Modules::UI::LevelInfoPlate {

class LevelInfoPlate;

// The progress bar's fill and its won-stage markers, shared by every bar over a level's stages.
constexpr glm::vec4 STAGE_FILL_COLOR{0.3f, 0.75f, 0.95f, 1.0f};
constexpr glm::vec4 STAGE_MARKER_COLOR{1.0f, 0.8f, 0.25f, 1.0f};

// The tutorial hints of levels 1 to 3, by index in tutorialObjects.
constexpr std::array<const char*, 3> TUTORIAL_TEXTS{
    "tap flowers, three of a colour bloom away",
    "taking a flower sends water on and opens the ones behind it",
    "boxes break when water reaches them",
};

// The plate across the top of canvas (an object carrying a Canvas), every field wired: the level and
// stage labels, the hidden move counter, the progress bar with its fill and the two hidden stage
// markers over it, and the hidden hint labels. Nothing on it catches the pointer.
LevelInfoPlate& MakeLevelInfoPlate(Engine::Transform& canvas);

} // namespace Modules::UI::LevelInfoPlate
