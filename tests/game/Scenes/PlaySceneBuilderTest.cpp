/*
 * Loads the play scene through the scene manager, runs one frame and inspects the live components
 * that result. The fixture gathers components by type and projects world positions through the
 * main camera, so the layout tests compare places on screen and not raw coordinates. Most tests
 * run in editor mode; the derived fixture loads the same scene in play mode, where the game
 * controller is expected to have its parts and a built first stage. The layout is also held
 * against the data of the levels, so moving the camera or the slots can fail a test here.
 */
#include "Scenes/PlaySceneBuilder.h"

#include "GamePlay/TileSlot.h"
#include "LevelEditor/CustomLevelProperties.h"
#include "LevelEditor/GameController.h"
#include "Modules/UI/LevelInfoPlate/LevelInfoPlate.h"
#include "Modules/UI/YarvButton/YarvButton.h"
#include "Modules/Utility/InputController/InputControllerBase.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "Scenes/PlaySceneValues.h"
#include "UI/SettingsButton.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/SceneManager.h"
#include "engine/Input/Screen.h"
#include "engine/Physics/Camera.h"
#include "engine/Render/DirectionalLight.h"
#include "engine/Storage/Application.h"
#include "engine/UI/EventSystem.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Modules::Utility::LevelSystem::LevelHelper;

// The play scene built as a scene load builds it, its first frame run; in the editor unless told.
class PlaySceneBuilderTest : public GameTest {
protected:
    // The playing flag is set before the load, so code that runs during the load already sees the
    // right mode.
    explicit PlaySceneBuilderTest(bool playing = false) {
        Engine::Application::SetIsPlaying(playing);
        Engine::SceneManager::LoadSceneNow(Game::PLAY_SCENE);
        StepFrames(1);
    }

    // Finds components of T or of a type derived from it, in the order the lifecycle lists them.
    // The slot tests index the result and so depend on that order. The pointers own nothing and
    // must not be kept past a scene reload.
    template <typename T>
    static std::vector<T*> Live() {
        std::vector<T*> found;
        for (const auto& ref : Engine::Lifecycle::AllComponents())
            if (auto* typed = dynamic_cast<T*>(ref.Get()))
                found.push_back(typed);
        return found;
    }

    // Needs a main camera in the scene, as the result of Main() is used without a check.
    static glm::vec3 OnScreen(glm::vec3 world) { return Engine::Camera::Main()->WorldToScreenPoint(world); }
};

class PlaySceneInPlayTest : public PlaySceneBuilderTest {
protected:
    // The base constructor does the loading, so the mode has to be handed to it; setting it in
    // this body would come after the load.
    PlaySceneInPlayTest() : PlaySceneBuilderTest(true) {}
};

TEST_F(PlaySceneBuilderTest, HoldsOneOfEachPartAndSevenSlotsInALeftToRightRow) {
    const auto cameras = Live<Engine::Camera>();
    // Counts only cameras flagged as main, so further cameras in the scene would not fail this.
    ASSERT_EQ(std::count_if(cameras.begin(), cameras.end(), [](auto* camera) { return camera->IsMain(); }),
              1);
    const auto controllers = Live<Modules::Utility::InputController::InputControllerBase>();
    // Asserted, not merely expected, because the next line reads the first element.
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0], Modules::Utility::InputController::InputControllerBase::Instance());
    EXPECT_EQ(Live<Modules::UI::LevelInfoPlate::LevelInfoPlate>().size(), 1u);
    const auto settingsButtons = Live<UI::SettingsButton>();
    ASSERT_EQ(settingsButtons.size(), 1u);
    // The settings button relies on a button component on its own object, not on a child or
    // parent.
    EXPECT_NE(settingsButtons[0]->GetGameObject().GetComponent<Modules::UI::YarvButton::YarvButton>(),
              nullptr);
    const auto eventSystems = Live<Engine::EventSystem>();
    ASSERT_EQ(eventSystems.size(), 1u);
    EXPECT_EQ(eventSystems[0], Engine::EventSystem::Current());

    const auto slots = Live<GamePlay::TileSlot>();
    ASSERT_EQ(slots.size(), 7u);
    for (size_t i = 0; i < slots.size(); ++i) {
        ASSERT_TRUE(slots[i]->FlowerTarget) << "slot " << i;
        // Compares projected places, so the row must read left to right as the player sees it,
        // whatever the world axes are.
        const glm::vec3 place = OnScreen(slots[i]->GetGameObject().GetTransform().GetPosition());
        EXPECT_GT(place.x, 0.0f) << "slot " << i;
        EXPECT_LT(place.x, static_cast<float>(Engine::Screen::Width())) << "slot " << i;
        EXPECT_GT(place.y, 0.0f) << "slot " << i;
        if (i > 0) {
            const glm::vec3 previous = OnScreen(slots[i - 1]->GetGameObject().GetTransform().GetPosition());
            EXPECT_GT(place.x, previous.x) << "slot " << i;
            // Half a unit of screen space allows for rounding in the projection while still
            // holding the slots to one level row.
            EXPECT_NEAR(place.y, previous.y, 0.5f) << "slot " << i;
        }
    }
}

TEST_F(PlaySceneBuilderTest, EveryAuthoredNodeProjectsOnScreenAboveTheTray) {
    // Screen y grows upwards, so the largest y among the slots is the top of the tray, measured at
    // the slots' positions and not at their upper edges.
    float trayTop = 0.0f;
    for (const auto* slot : Live<GamePlay::TileSlot>())
        trayTop = std::max(trayTop, OnScreen(slot->GetGameObject().GetTransform().GetPosition()).y);

    for (const auto& level : LevelHelper::GetLevelsInfo().LevelsInfo) {
        // Stages are numbered from one, so the last stage equals the stage count.
        for (int stage = 1; stage <= level.StageCount; ++stage) {
            const auto data =
                LevelHelper::GetLevelData<LevelEditor::CustomLevelProperties>(level.LevelIndex, stage);
            for (const auto& node : data.custom_level_properties.Nodes.value()) {
                const auto& position = node.Position.value();
                const glm::vec3 place = OnScreen({position.X, position.Y, position.Z});
                const std::string where = "level " + std::to_string(level.LevelIndex) + "-" +
                                          std::to_string(stage) + " node " + std::to_string(node.Id);
                // Depth must be positive because a point behind the camera can still project to x
                // and y values inside the screen.
                EXPECT_GT(place.z, 0.0f) << where;
                EXPECT_GT(place.x, 0.0f) << where;
                EXPECT_LT(place.x, static_cast<float>(Engine::Screen::Width())) << where;
                EXPECT_GT(place.y, trayTop) << where;
                EXPECT_LT(place.y, static_cast<float>(Engine::Screen::Height())) << where;
            }
        }
    }
}

TEST_F(PlaySceneInPlayTest, TheControllerGetsEveryScenePartFindsTheCameraAndBuildsStageOne) {
    auto* controller = LevelEditor::GameController::Ins();
    ASSERT_NE(controller, nullptr);
    // Compares addresses: the controller must hold the main camera's own transform, not one with
    // equal values.
    EXPECT_EQ(controller->CameraTransform(), &Engine::Camera::Main()->GetTransform());

    const auto slots = Live<GamePlay::TileSlot>();
    // Equal sizes are asserted first so that the loop can index both lists. The loop then checks
    // order too, since slot i of the controller must be the i-th live slot.
    ASSERT_EQ(controller->slots.size(), slots.size());
    for (size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(controller->slots[i].Get(), slots[i]) << "slot " << i;
    for (const Engine::Template* piece :
         {&controller->flowerPrefab, &controller->dummyPrefab, &controller->tunnelPrefab,
          &controller->startPrefab, &controller->lineRendererPrefab, &controller->oneBasket,
          &controller->twoBasket})
        EXPECT_TRUE(piece->IsValid()) << piece->GetName();
    EXPECT_GT(controller->cameraExitCurve.Duration(), 0.0f);
    EXPECT_GT(controller->cameraEnterCurve.Duration(), 0.0f);
    ASSERT_TRUE(controller->topLand);

    // Reads the data of level 1, stage 1 separately, so the built board is checked against its
    // source and not against itself.
    const auto stage = LevelHelper::GetLevelData<LevelEditor::CustomLevelProperties>(1, 1);
    EXPECT_EQ(controller->nodes.Size(), stage.custom_level_properties.Nodes->size());
    EXPECT_EQ(controller->connections.Size(), stage.custom_level_properties.Connections->size());
    ASSERT_TRUE(controller->LevelParent);
    // Every node and connection adds one direct child to the level's parent, and nothing else may
    // hang there: 5 nodes and 4 connections would make 9 children.
    EXPECT_EQ(controller->LevelParent->GetChildCount(),
              controller->nodes.Size() + controller->connections.Size());
}

TEST_F(PlaySceneBuilderTest, TheSceneIsLitByTheDirectionalLightObjectAtTheScenesRotation) {
    const auto* light = Engine::FindFirstObjectOfType<Engine::DirectionalLight>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetGameObject().GetName(), "Directional Light");
    // The light shines along its local forward axis, so turning (0, 0, 1) by the stored rotation
    // gives the direction expected of the scene.
    const glm::vec3 expected = Engine::Transform::EulerToQuat(Game::PlaySceneValues::Load().lightRotation) *
                               glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_LT(glm::distance(Engine::DirectionalLight::SceneDirection(), expected), 1e-5f);
}
