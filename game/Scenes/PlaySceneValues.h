#pragma once

#include "engine/Tween/AnimationCurve.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <vector>

namespace Game {

// A place in the scene: world position and Euler angles in degrees.
struct ScenePose {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
};

// Every value the play scene gives its components, as the scene file "LevelEditorScene" holds them.
struct PlaySceneValues {
    static constexpr const char* RESOURCE_PATH = "LevelEditorScene";

    ScenePose camera;
    // Vertical, degrees.
    float fieldOfView = 60.0f;
    // The light's Euler angles; it shines along its local +Z.
    glm::vec3 lightRotation{0.0f};
    ScenePose levelParent;
    ScenePose topLand;
    // The tray, left to right.
    std::vector<ScenePose> slots;
    // Local to its slot.
    ScenePose flowerTarget;
    Engine::AnimationCurve cameraExitCurve;
    Engine::AnimationCurve cameraEnterCurve;
    Engine::AnimationCurve moveToTileMoveCurve;
    Engine::AnimationCurve moveToTileScaleCurve;
    Engine::AnimationCurve moveToTileRotationCurve;
    Engine::AnimationCurve matchMoveCurve;
    Engine::AnimationCurve waterFillCurve;
    // A channel's strokes stack along +Z by these spacings: negative ones stack towards the camera, so
    // the water lies on the bed.
    float bottomLinesOffset = 0.0f;
    float waterLinesOffset = 0.0f;
    float matchedFlowerDelay = 0.0f;
    // RGBA by material number, as the screen shows it (the renderer writes colours out unconverted).
    std::vector<glm::vec4> materials;

    // Throws std::runtime_error naming the resource and the member that is missing or malformed.
    static PlaySceneValues Load();
    // Members by name, any case; poses as {"position": [x, y, z], "rotation": [x, y, z]}, rotation optional.
    static PlaySceneValues FromJson(const nlohmann::ordered_json& json);
};

} // namespace Game
