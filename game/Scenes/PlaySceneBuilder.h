#pragma once

namespace Game {

// Fills the active scene with the play scene's objects.
void BuildPlayScene();

} // namespace Game
