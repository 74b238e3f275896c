/*
 * Builds the play scene in one pass: the values are loaded once and passed to each step that
 * places or tunes something. MakeScenery returns references to the few objects the game controller
 * needs, and MakeGameController wires them in together with the board's templates. A construction
 * scope holds back Awake until the last step is done, so components can be given their fields
 * after they are added. Objects that the controller looks up by itself only have to exist by then.
 */
#include "Scenes/PlaySceneBuilder.h"

#include "GamePlay/TileSlot.h"
#include "GamePlay/TrayPressure.h"
#include "GamePlay/Tutorial/MechanicTutorialBuilder.h"
#include "LevelEditor/GameController.h"
#include "Modules/UI/LevelInfoPlate/LevelInfoPlateBuilder.h"
#include "Modules/UI/YarvButton/YarvButton.h"
#include "Modules/Utility/InputController/TestInputController.h"
#include "Scenes/BoardFraming.h"
#include "Scenes/BoardTemplates.h"
#include "Scenes/GardenScenery.h"
#include "Scenes/PlaySceneValues.h"
#include "UI/BackKeyHandler.h"
#include "UI/SettingsButton.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Physics/Camera.h"
#include "engine/Render/DirectionalLight.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"

#include <string>
#include <vector>

namespace Game {
namespace {

// The level the editor opens; play reads the stored level instead.
constexpr int32_t EDITOR_LEVEL_INDEX = 1;

// The scene objects the game controller is given.
struct Scenery {
    // Filled by MakeScenery and read by MakeGameController; these references are the only link
    // between the two steps.
    Engine::Ref<Engine::Transform> levelParent;
    Engine::Ref<Engine::Transform> topLand;
    // Left to right.
    std::vector<Engine::Ref<GamePlay::TileSlot>> slots;
};

// The pose is applied as local to the parent, so it is a world pose only for an object without
// one. Scale is left as created.
Engine::GameObject& MakePlaced(std::string name, const ScenePose& pose, Engine::Transform* parent = nullptr) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name), parent);
    object.GetTransform().SetLocalPosition(pose.position);
    object.GetTransform().SetLocalEulerAngles(pose.rotation);
    return object;
}

void MakeCamera(const PlaySceneValues& values) {
    Engine::GameObject& eye = MakePlaced("Main Camera", values.camera);
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.SetFieldOfView(values.fieldOfView);
    camera.SetMain(true);
    // Gets the same angle as the camera above, so both start from one value in the scene file.
    eye.AddComponent<BoardFraming>().fieldOfView = values.fieldOfView;
}

void MakeLight(const PlaySceneValues& values) {
    Engine::GameObject& light = Engine::GameObject::Create("Directional Light");
    light.GetTransform().SetEulerAngles(values.lightRotation);
    light.AddComponent<Engine::DirectionalLight>();
}

// Makes each slot twice known: to the game controller through the returned list and to
// TrayPressure together with its renderer. Both lists are filled in the same pass, so an index
// means the same slot in either, left to right as in the scene file.
std::vector<Engine::Ref<GamePlay::TileSlot>> MakeTray(const PlaySceneValues& values,
                                                      Engine::Transform& scenery) {
    std::vector<Engine::Ref<GamePlay::TileSlot>> slots;
    Engine::GameObject& tray = Engine::GameObject::Create("Tray", &scenery);
    auto& pressure = tray.AddComponent<GamePlay::TrayPressure>();
    // The shelf and the slot looks are children with renderers of their own, so TrayPressure can
    // work on them without touching the slot objects the tiles are placed by.
    pressure.shelf = &GardenScenery::AddShelf(tray.GetTransform());
    for (size_t index = 0; index < values.slots.size(); ++index) {
        Engine::GameObject& slotObject =
            MakePlaced("TileSlot" + std::to_string(index), values.slots[index], &tray.GetTransform());
        Engine::MeshRenderer& look = GardenScenery::AddSlotLook(slotObject.GetTransform());
        auto& slot = slotObject.AddComponent<GamePlay::TileSlot>();
        // A child of the slot, so it follows wherever the slot goes. The one flowerTarget pose
        // serves each slot because it is local to it.
        slot.FlowerTarget =
            MakePlaced("FlowerTarget", values.flowerTarget, &slotObject.GetTransform()).GetTransform();
        slots.emplace_back(&slot);
        pressure.slots.push_back({&slot, &look});
    }
    return slots;
}

Scenery MakeScenery(const PlaySceneValues& values) {
    // Given no pose of its own; topLand, LevelParent and the tray all hang under it, so moving it
    // would move the whole board away from the poses in the file.
    Engine::Transform& scenery = Engine::GameObject::Create("Scenery").GetTransform();
    GardenScenery::AddGarden(scenery);
    // Made ahead of the returned struct because the hedge has to be hung under it as well. The
    // struct's members are then made in the order written, LevelParent before the tray.
    Engine::Transform& topLand = MakePlaced("topLand", values.topLand, &scenery).GetTransform();
    GardenScenery::AddHedge(topLand);
    return {
        .levelParent = MakePlaced("LevelParent", values.levelParent, &scenery).GetTransform(),
        .topLand = topLand,
        .slots = MakeTray(values, scenery),
    };
}

void MakeInterface() {
    Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::GraphicRaycaster>();
    // The plate comes before its button, which is added to it and then given the component that
    // makes it the settings button.
    auto& plate = Modules::UI::LevelInfoPlate::MakeLevelInfoPlate(canvas.GetTransform());
    Modules::UI::LevelInfoPlate::AddPlateButton(plate, Engine::ImageShape::Gear)
        .GetGameObject()
        .AddComponent<UI::SettingsButton>();
    GamePlay::Tutorial::MakeMechanicTutorial(canvas.GetTransform());
    // The event system and the back key handler have no parent, so they do not depend on the
    // canvas.
    Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
    Engine::GameObject::Create("BackKeyHandler").AddComponent<UI::BackKeyHandler>();
}

// Last: its creation step finds the camera and the plate and builds stage 1 into the scenery.
void MakeGameController(const PlaySceneValues& values, const Scenery& scenery) {
    // One set of templates is made for each scene built, from the same values as the rest of it.
    const BoardTemplates templates = BoardTemplates::Make(values);
    auto& controller =
        Engine::GameObject::Create("GameController").AddComponent<LevelEditor::GameController>();
    controller.LevelParent = scenery.levelParent;
    controller.slots = scenery.slots;
    controller.flowerPrefab = templates.flower;
    controller.dummyPrefab = templates.dummy;
    controller.tunnelPrefab = templates.tunnel;
    controller.startPrefab = templates.start;
    controller.lineRendererPrefab = templates.channel;
    // Both basket fields share one template, so a change to it shows in both.
    controller.oneBasket = templates.basket;
    controller.twoBasket = templates.basket;
    controller.cameraExitCurve = values.cameraExitCurve;
    controller.cameraEnterCurve = values.cameraEnterCurve;
    controller.topLand = scenery.topLand;
    controller.LevelIndex = EDITOR_LEVEL_INDEX;
}

} // namespace

void BuildPlayScene() {
    // Every Awake waits for the whole scene, so the controller's finds its parts in place.
    const Engine::ConstructionScope scope;
    // Loading throws on a missing or malformed member, and as it comes before the first object, a
    // bad file leaves the scene without a half-built set. The scope above is declared first and so
    // ends last, after the controller has been given its fields.
    const PlaySceneValues values = PlaySceneValues::Load();
    MakeCamera(values);
    MakeLight(values);
    const Scenery scenery = MakeScenery(values);
    Engine::GameObject::Create("InputController")
        .AddComponent<Modules::Utility::InputController::TestInputController>();
    MakeInterface();
    MakeGameController(values, scenery);
}

} // namespace Game
