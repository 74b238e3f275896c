/*
 * Checks that a merged flower takes over the look of the flowers it came from: the material goes
 * to its meshes with a wider outline, and its colour to the particle effects.
 */
#include "GamePlay/MatchedFlower.h"

#include "game/LevelEditor/BoardParts.h"
#include "support/GameTest.h"

namespace {

using GamePlay::MatchedFlower;

class MatchedFlowerTest : public GameTest {};

TEST_F(MatchedFlowerTest, EveryMeshTakesTheMaterialWithOutlineFourAndEveryEffectStartsInItsColour) {
    MatchedFlower& matched = BoardParts::BuildMatchedFlower(Engine::GameObject::Create("Matched"));
    // Added by hand, so that the plain renderer and particle lists are not empty whatever the
    // builder puts in them.
    matched.renderers.emplace_back(
        BoardParts::AddChild(matched.GetGameObject(), "Stem").AddComponent<Engine::MeshRenderer>());
    matched.particleSystems.emplace_back(
        BoardParts::AddChild(matched.GetGameObject(), "Glow").AddComponent<Engine::ParticleSystem>());
    Engine::Material material("Material7", {0.9f, 0.2f, 0.4f, 1.0f});
    // A property the flower code does not set itself shows that the material is taken whole, not
    // just its name and colour.
    material.SetFloat("_Shine", 0.5f);

    matched.UpdateMaterials(material);
    std::vector<const Engine::MeshRenderer*> meshes;
    for (const auto& renderer : matched.renderers)
        meshes.push_back(renderer.Get());
    for (const auto& renderer : matched.skinnedRenderers)
        meshes.push_back(renderer.Get());
    for (const Engine::MeshRenderer* mesh : meshes) {
        EXPECT_EQ(mesh->GetMaterial().GetName(), "Material7");
        EXPECT_EQ(mesh->GetMaterial().GetColor(), material.GetColor());
        EXPECT_EQ(mesh->GetMaterial().GetFloat("_Shine"), 0.5f);
        EXPECT_EQ(mesh->GetMaterial().GetFloat(LevelEditor::Flower::OUTLINE_WIDTH), 4.0f);
    }
    for (const auto& particles : matched.particleSystems)
        EXPECT_EQ(particles->Main().startColor, material.GetColor());
    // The outline must be written to the meshes' own copies, since other flowers may share the
    // source.
    EXPECT_FALSE(material.HasFloat(LevelEditor::Flower::OUTLINE_WIDTH))
        << "the flower's own material is untouched";
}

} // namespace
