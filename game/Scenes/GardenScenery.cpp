#include "Scenes/GardenScenery.h"

#include "Scenes/GardenColors.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"

#include <glm/glm.hpp>

#include <string>

namespace Game {
namespace {

// Linear RGBA, soft pastels.
constexpr glm::vec4 BACKDROP_COLOR{0.84f, 0.93f, 0.9f, 1.0f};
constexpr glm::vec4 LAWN_EDGE_COLOR{0.55f, 0.75f, 0.47f, 1.0f};
constexpr glm::vec4 HEDGE_COLOR{0.45f, 0.7f, 0.44f, 1.0f};
constexpr glm::vec4 BLOSSOM_COLOR{1.0f, 0.8f, 0.86f, 1.0f};
constexpr glm::vec4 SHELF_COLOR{0.93f, 0.8f, 0.62f, 1.0f};
constexpr glm::vec4 SLOT_COLOR{0.82f, 0.66f, 0.47f, 1.0f};
// Behind everything, and wide enough for the camera's moves between stages.
constexpr glm::vec3 BACKDROP_POSITION{0.0f, 4.0f, 3.0f};
constexpr glm::vec3 BACKDROP_SIZE{140.0f, 60.0f, 1.0f};

Engine::MeshRenderer& AddLook(Engine::Transform& parent, std::string name, const char* mesh,
                              glm::vec4 color) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name), &parent);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetMaterial(Engine::Material(mesh, color));
    return renderer;
}

} // namespace

void GardenScenery::AddGarden(Engine::Transform& scenery) {
    Engine::GameObject& backdrop = Engine::GameObject::Create("Backdrop", &scenery);
    backdrop.GetTransform().SetLocalPosition(BACKDROP_POSITION);
    backdrop.GetTransform().SetLocalScale(BACKDROP_SIZE);
    auto& renderer = backdrop.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh("Quad");
    renderer.SetMaterial(Engine::Material("Backdrop", BACKDROP_COLOR));
    AddLook(scenery, "LawnEdge", "garden_board_edge", LAWN_EDGE_COLOR);
    AddLook(scenery, "Lawn", "garden_board", GardenColors::LAWN);
    AddLook(scenery, "LawnStripes", "garden_board_stripes", GardenColors::LAWN_STRIPE);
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
