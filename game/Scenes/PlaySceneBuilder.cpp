#include "Scenes/PlaySceneBuilder.h"

#include "Modules/Analytics/Core/Analytics.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Camera.h"
#include "engine/Storage/Application.h"

namespace Game {

void BuildPlayScene() {
    auto& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 10.0f, -10.0f});
    cameraObject.GetTransform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    cameraObject.AddComponent<Engine::Camera>().SetMain(true);

    // Stands in for the game controller's creation step until the controller exists.
    if (Engine::Application::IsPlaying())
        Modules::Analytics::Core::Analytics::Init();
}

} // namespace Game
