/*
 * Checks the generated meshes from two sides. One test loads the play scene, instantiates the
 * board's pieces, collects the mesh names that live renderers hold and looks each one up in the
 * mesh library to check its triangles, indices and normals. The other reduces each petal mesh to
 * an outline by direction and compares the outlines in pairs. Names come from live components, so
 * the scene and the pieces must exist before they are collected.
 */
#include "Scenes/GardenMeshes.h"

#include "Scenes/BoardTemplates.h"
#include "Scenes/GameContent.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Template.h"
#include "engine/Render/MeshLibrary.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Storage/Application.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// Each bin covers two degrees of the full turn.
constexpr int SILHOUETTE_BINS = 180;

// The farthest reach of a mesh's vertices from its middle, by direction on screen.
std::vector<float> Silhouette(const Engine::MeshData& mesh) {
    std::vector<float> reach(SILHOUETTE_BINS, 0.0f);
    for (const Engine::MeshVertex& vertex : mesh.vertices) {
        // atan2 gives -pi to pi; adding pi moves that to 0 to two pi, so the bin index cannot be
        // negative. A vertex straight to the right has angle pi and falls in bin 90.
        const float angle = std::atan2(vertex.position.y, vertex.position.x) + glm::pi<float>();
        // An angle of exactly two pi would give 180, one past the end, so it is held to the last
        // bin.
        const auto bin =
            std::min(SILHOUETTE_BINS - 1, static_cast<int>(angle / glm::two_pi<float>() * SILHOUETTE_BINS));
        // Only the farthest vertex in a bin counts, and a bin that no vertex falls in stays at
        // zero.
        reach[static_cast<size_t>(bin)] =
            std::max(reach[static_cast<size_t>(bin)], glm::length(glm::vec2(vertex.position)));
    }
    return reach;
}

// Renderers that share a mesh add one name between them, so the size of the set counts distinct
// meshes.
std::set<std::string> MeshesDrawn() {
    std::set<std::string> names;
    for (const auto& ref : Engine::Lifecycle::AllComponents())
        if (const auto* renderer = dynamic_cast<const Engine::MeshRenderer*>(ref.Get()))
            names.insert(renderer->GetMesh());
    return names;
}

} // namespace

class GardenMeshesTest : public GameTest {};

TEST_F(GardenMeshesTest, EveryMeshThePlaySceneAndTheBoardsPiecesDrawIsGeneratedAndWellFormed) {
    Engine::Application::SetIsPlaying(true);
    Engine::SceneManager::LoadSceneNow(Game::PLAY_SCENE);
    StepFrames(1);
    const Game::BoardTemplates templates = Game::BoardTemplates::Make(Game::PlaySceneValues::Load());
    for (const Engine::Template* piece : {&templates.flower, &templates.matchedFlower, &templates.tunnel,
                                          &templates.start, &templates.dummy, &templates.basket})
        Engine::Instantiate(*piece);

    const std::set<std::string> names = MeshesDrawn();
    // Keeps the loop below from passing on an empty or nearly empty set.
    EXPECT_GE(names.size(), 20u);
    for (const std::string& name : names) {
        // Stops the test at a name the library lacks, before that name is used to fetch a mesh.
        ASSERT_TRUE(Engine::MeshLibrary::Has(name)) << name << " would show as the fallback sphere";
        const Engine::MeshData& mesh = Engine::MeshLibrary::Get(name);
        EXPECT_GT(mesh.TriangleCount(), 0u) << name;
        EXPECT_TRUE(std::all_of(mesh.indices.begin(), mesh.indices.end(), [&mesh](uint32_t index) {
            return index < mesh.vertices.size();
        })) << name;
        EXPECT_TRUE(std::all_of(mesh.vertices.begin(), mesh.vertices.end(),
                                [](const Engine::MeshVertex& vertex) {
                                    return std::abs(glm::length(vertex.normal) - 1.0f) < 1e-3f;
                                }))
            << name << ": unit normals";
    }
}

TEST_F(GardenMeshesTest, TheTwelvePetalShapesAreEachTheirOwnAndMaterialNumbersWrapRound) {
    std::vector<std::vector<float>> silhouettes;
    for (size_t shape = 0; shape < Game::GardenMeshes::PETAL_SHAPE_COUNT; ++shape)
        silhouettes.push_back(Silhouette(Engine::MeshLibrary::Get(Game::GardenMeshes::PetalMesh(shape))));
    for (size_t a = 0; a < silhouettes.size(); ++a) {
        for (size_t b = a + 1; b < silhouettes.size(); ++b) {
            // Two shapes count as different when their outlines part by more than 0.03 in at least
            // one direction, so the largest gap is kept, not the sum.
            float difference = 0.0f;
            for (size_t bin = 0; bin < silhouettes[a].size(); ++bin)
                difference = std::max(difference, std::abs(silhouettes[a][bin] - silhouettes[b][bin]));
            EXPECT_GT(difference, 0.03f) << "shapes " << a << " and " << b;
        }
    }
    // An index past the end starts over: the count plus three must give the same mesh as three.
    EXPECT_EQ(Game::GardenMeshes::PetalMesh(Game::GardenMeshes::PETAL_SHAPE_COUNT + 3),
              Game::GardenMeshes::PetalMesh(3));
}
