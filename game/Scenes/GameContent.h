#pragma once

namespace Game {

// The play scene's name: the only scene the code names.
inline constexpr const char* PLAY_SCENE = "LevelEditor";
// The layer the pointer's ray can hit.
inline constexpr int INPUT_MASK_LAYER = 8;

// Names the game's layers and registers its scenes, templates and meshes with the engine.
void RegisterGameContent();

} // namespace Game
