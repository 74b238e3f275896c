/*
 * Hangs the play scene's still objects under transforms the caller passes in, each one a child
 * object with a single mesh renderer. Nearly all of them go through AddLook, which pairs a mesh
 * name with one flat colour, so the shapes come from the meshes that GardenMeshes registers under
 * those names. No state is kept here: the shelf and slot renderers are handed back for the caller
 * to hold, and the rest are made and left.
 */
#include "Scenes/GardenScenery.h"

#include "Scenes/GardenColors.h"
#include "Scenes/GardenMeshes.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"

#include <glm/glm.hpp>

#include <array>
#include <string>

namespace Game {
namespace {

// Linear RGBA, soft pastels.
// The meadow the whole garden lies on.
constexpr glm::vec4 BACKDROP_COLOR{0.64f, 0.82f, 0.54f, 1.0f};
constexpr glm::vec4 LAWN_EDGE_COLOR{0.55f, 0.75f, 0.47f, 1.0f};
constexpr glm::vec4 HEDGE_COLOR{0.45f, 0.7f, 0.44f, 1.0f};
constexpr glm::vec4 BLOSSOM_COLOR{1.0f, 0.8f, 0.86f, 1.0f};
constexpr glm::vec4 SHELF_COLOR{0.93f, 0.8f, 0.62f, 1.0f};
constexpr glm::vec4 SLOT_COLOR{0.82f, 0.66f, 0.47f, 1.0f};
constexpr glm::vec4 PATH_COLOR{0.9f, 0.87f, 0.8f, 1.0f};
constexpr glm::vec4 BED_SOIL_COLOR{0.58f, 0.43f, 0.32f, 1.0f};
constexpr glm::vec4 BED_PLANT_COLOR{0.36f, 0.6f, 0.36f, 1.0f};
// Sized by the number of blossom meshes, so one kind index picks both the mesh and its colour. A
// larger count still compiles without a new entry here, so add the colour along with the mesh.
constexpr std::array<glm::vec4, GardenMeshes::BED_BLOSSOM_KINDS> BED_BLOSSOM_COLORS{{
    {1.0f, 0.72f, 0.8f, 1.0f},
    {1.0f, 0.9f, 0.5f, 1.0f},
    {0.98f, 0.97f, 0.94f, 1.0f},
}};
// Behind everything, and wide enough for the camera's moves between stages.
constexpr glm::vec3 BACKDROP_POSITION{0.0f, 4.0f, 3.0f};
constexpr glm::vec3 BACKDROP_SIZE{140.0f, 60.0f, 1.0f};

// The material takes the mesh's name, so looks drawn with the same mesh, such as the hedge of each
// plot, share a material name as well as a colour. The returned reference is to a component of the
// new child object and is good only while that object lives.
Engine::MeshRenderer& AddLook(Engine::Transform& parent, std::string name, const std::string& mesh,
                              glm::vec4 color) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name), &parent);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetMaterial(Engine::Material(mesh, color));
    return renderer;
}

// Paths, flower beds and the hedge on both sides of the board, as far as the camera goes.
void AddGardenBeyond(Engine::Transform& scenery) {
    AddLook(scenery, "Paths", "garden_paths", PATH_COLOR);
    AddLook(scenery, "HedgeBeyond", "garden_hedge_beyond", HEDGE_COLOR);
    // Counting starts at 1 because the board takes the middle: plots stand at x = ±10, ±20, ±30
    // and ±40, eight in all. A camera 30 out that sees 9.2 further looks as far as 39.2, just
    // short of the last plot's origin, so a longer camera move needs more plots.
    for (int index = 1; index <= GardenMeshes::GARDEN_PLOTS_PER_SIDE; ++index)
        for (const float side : {-1.0f, 1.0f}) {
            Engine::GameObject& plot = Engine::GameObject::Create("GardenPlot", &scenery);
            plot.GetTransform().SetLocalPosition(
                {side * GardenMeshes::GARDEN_PLOT_WIDTH * static_cast<float>(index), 0.0f, 0.0f});
            AddLook(plot.GetTransform(), "FlowerBeds", "garden_beds", BED_SOIL_COLOR);
            AddLook(plot.GetTransform(), "BedPlants", "garden_bed_plants", BED_PLANT_COLOR);
            for (size_t kind = 0; kind < GardenMeshes::BED_BLOSSOM_KINDS; ++kind)
                AddLook(plot.GetTransform(), "BedBlossoms" + std::to_string(kind),
                        GardenMeshes::BedBlossomMesh(kind), BED_BLOSSOM_COLORS[kind]);
            AddLook(plot.GetTransform(), "Hedge", "garden_hedge_plot", HEDGE_COLOR);
        }
}

} // namespace

void GardenScenery::AddGarden(Engine::Transform& scenery) {
    // Made without AddLook because it needs a place and a scale of its own, and a material name
    // that differs from its mesh.
    Engine::GameObject& backdrop = Engine::GameObject::Create("Backdrop", &scenery);
    backdrop.GetTransform().SetLocalPosition(BACKDROP_POSITION);
    backdrop.GetTransform().SetLocalScale(BACKDROP_SIZE);
    auto& renderer = backdrop.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh("Quad");
    renderer.SetMaterial(Engine::Material("Backdrop", BACKDROP_COLOR));
    AddLook(scenery, "LawnEdge", "garden_board_edge", LAWN_EDGE_COLOR);
    AddLook(scenery, "Lawn", "garden_board", GardenColors::LAWN);
    AddLook(scenery, "LawnStripes", "garden_board_stripes", GardenColors::LAWN_STRIPE);
    AddGardenBeyond(scenery);
}

void GardenScenery::AddHedge(Engine::Transform& topLand) {
    AddLook(topLand, "Hedge", "top_land", HEDGE_COLOR);
    AddLook(topLand, "Blossoms", "top_land_blossoms", BLOSSOM_COLOR);
}

Engine::MeshRenderer& GardenScenery::AddShelf(Engine::Transform& tray) {
    return AddLook(tray, "Shelf", "tray_shelf", SHELF_COLOR);
}

Engine::MeshRenderer& GardenScenery::AddSlotLook(Engine::Transform& slot) {
    return AddLook(slot, "Look", "slot", SLOT_COLOR);
}

} // namespace Game
