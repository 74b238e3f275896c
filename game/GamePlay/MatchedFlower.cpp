/*
 * Passes one material on to the meshes and its colour to the particle effects, skipping empty
 * references in the lists.
 */
#include "GamePlay/MatchedFlower.h"

#include "LevelEditor/Flower.h"

namespace GamePlay {
namespace {

// The outline width is set after the material, on the one the renderer now holds; set earlier, it
// would be lost with the material being replaced.
void TakeMaterial(Engine::MeshRenderer& renderer, const Engine::Material& material) {
    renderer.SetMaterial(material);
    renderer.GetMaterial().SetFloat(LevelEditor::Flower::OUTLINE_WIDTH, MatchedFlower::OUTLINE_WIDTH);
}

} // namespace

void MatchedFlower::UpdateMaterials(const Engine::Material& material) {
    for (const auto& renderer : renderers)
        if (renderer)
            TakeMaterial(*renderer, material);
    for (const auto& renderer : skinnedRenderers)
        if (renderer)
            TakeMaterial(*renderer, material);
    for (const auto& particles : particleSystems)
        if (particles)
            particles->Main().startColor = material.GetColor();
}

} // namespace GamePlay
