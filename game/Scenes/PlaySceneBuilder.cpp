#include "Scenes/PlaySceneBuilder.h"

#include "GamePlay/TileSlot.h"
#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/UI/LevelInfoPlate/LevelInfoPlateBuilder.h"
#include "Modules/UI/YarvButton/YarvButton.h"
#include "Modules/UI/YarvButton/YarvButtonBuilder.h"
#include "Modules/Utility/InputController/TestInputController.h"
#include "Scenes/PlaySceneValues.h"
#include "UI/SettingsButton.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Camera.h"
#include "engine/Storage/Application.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/RectTransform.h"

#include <string>

namespace Game {
namespace {

constexpr glm::vec2 TOP_LEFT{0.0f, 1.0f};
constexpr glm::vec2 SETTINGS_BUTTON_SIZE{180.0f, 110.0f};
constexpr glm::vec2 SETTINGS_BUTTON_POSITION{30.0f, -40.0f};

Engine::GameObject& MakePlaced(std::string name, const ScenePose& pose, Engine::Transform* parent = nullptr) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name), parent);
    object.GetTransform().SetLocalPosition(pose.position);
    object.GetTransform().SetLocalEulerAngles(pose.rotation);
    return object;
}

void MakeCamera(const PlaySceneValues& values) {
    auto& camera = MakePlaced("Main Camera", values.camera).AddComponent<Engine::Camera>();
    camera.SetFieldOfView(values.fieldOfView);
    camera.SetMain(true);
}

void MakeTray(const PlaySceneValues& values, Engine::Transform& scenery) {
    Engine::GameObject& tray = Engine::GameObject::Create("Tray", &scenery);
    for (size_t index = 0; index < values.slots.size(); ++index) {
        Engine::GameObject& slotObject =
            MakePlaced("TileSlot" + std::to_string(index), values.slots[index], &tray.GetTransform());
        auto& slot = slotObject.AddComponent<GamePlay::TileSlot>();
        slot.FlowerTarget =
            MakePlaced("FlowerTarget", values.flowerTarget, &slotObject.GetTransform()).GetTransform();
    }
}

void MakeScenery(const PlaySceneValues& values) {
    Engine::Transform& scenery = Engine::GameObject::Create("Scenery").GetTransform();
    MakePlaced("topLand", values.topLand, &scenery);
    MakePlaced("LevelParent", values.levelParent, &scenery);
    MakeTray(values, scenery);
}

void MakeSettingsButton(Engine::Transform& canvas) {
    auto& button = Modules::UI::YarvButton::MakeYarvButton(canvas, "Settings", SETTINGS_BUTTON_SIZE);
    auto& rect = *button.GetGameObject().GetComponent<Engine::RectTransform>();
    rect.SetAnchorMin(TOP_LEFT);
    rect.SetAnchorMax(TOP_LEFT);
    rect.SetPivot(TOP_LEFT);
    rect.SetAnchoredPosition(SETTINGS_BUTTON_POSITION);
    button.GetGameObject().AddComponent<UI::SettingsButton>();
}

void MakeInterface() {
    Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::GraphicRaycaster>();
    Modules::UI::LevelInfoPlate::MakeLevelInfoPlate(canvas.GetTransform());
    MakeSettingsButton(canvas.GetTransform());
    Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
}

} // namespace

void BuildPlayScene() {
    const PlaySceneValues values = PlaySceneValues::Load();
    MakeCamera(values);
    // The renderer that lights the scene by this rotation comes with the drawing.
    Engine::GameObject::Create("Directional Light").GetTransform().SetEulerAngles(values.lightRotation);
    MakeScenery(values);
    Engine::GameObject::Create("InputController")
        .AddComponent<Modules::Utility::InputController::TestInputController>();
    MakeInterface();

    // Stands in for the game controller's creation step until the controller exists.
    if (Engine::Application::IsPlaying())
        Modules::Analytics::Core::Analytics::Init();
}

} // namespace Game
