#include "Scenes/GameContent.h"

#include "Scenes/PlaySceneBuilder.h"
#include "engine/Core/SceneManager.h"
#include "engine/Physics/LayerMask.h"

namespace Game {

void RegisterGameContent() {
    Engine::LayerMask::SetLayerName(INPUT_MASK_LAYER, "InputMask");
    Engine::SceneManager::RegisterScene(PLAY_SCENE, &BuildPlayScene);
}

} // namespace Game
