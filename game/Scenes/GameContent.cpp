/*
 * Hands the engine the game's layer names, scene builder, meshes and templates in one call, so
 * they can be found by name or number.
 */
#include "Scenes/GameContent.h"

#include "Modules/UI/ScreenManager/ScreenTemplates.h"
#include "Modules/Utility/GridSystem/GridPrefabs.h"
#include "Scenes/GardenMeshes.h"
#include "Scenes/PlaySceneBuilder.h"
#include "Utils/InventorySystem/TimerHelper.h"
#include "engine/Core/SceneManager.h"
#include "engine/Physics/LayerMask.h"
#include "engine/UI/SortingLayer.h"

namespace Game {

void RegisterGameContent() {
    Engine::LayerMask::SetLayerName(INPUT_MASK_LAYER, "InputMask");
    Engine::SortingLayer::Add("Screens");
    Engine::SceneManager::RegisterScene(PLAY_SCENE, &BuildPlayScene);
    // Numbered mesh names come from helpers like PetalMesh, which wrap the number, so a material
    // number past the last shape still gives a registered name.
    GardenMeshes::Register();
    Modules::Utility::GridSystem::RegisterGridPrefabs();
    Modules::UI::ScreenManager::RegisterScreenTemplates();
    Utils::InventorySystem::TimerHelper::RegisterTemplate();
}

} // namespace Game
