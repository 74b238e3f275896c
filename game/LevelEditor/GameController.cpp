/*
 * Builds the stages of a level and runs them. In play, Awake counts the attempt and loads the
 * first stage; each reload takes the level from saved progress, builds the nodes and connections,
 * draws the open colours and calls OpenNodes for each start. Update then looks for matches,
 * success and failure. An exception while a stage is built in play empties the board and leads to
 * an error screen. Going on to another level saves its index before the scene loads again, since
 * the new controller reads it from there.
 */
#include "LevelEditor/GameController.h"

#include "GamePlay/Extensions.h"
#include "GamePlay/LevelLoadErrorScreenParameters.h"
#include "LevelEditor/AnalyticsEventTypes.h"
#include "LevelEditor/DrawCounts.h"
#include "LevelEditor/Flower.h"
#include "LevelEditor/GameParameters.h"
#include "LevelEditor/PersistedTypes.h"
#include "LevelEditor/SerializedVector3.h"
#include "LevelEditor/StageFileReader.h"
#include "LevelEditor/Tunnel.h"
#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"
#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/UI/LevelInfoPlate/LevelInfoPlate.h"
#include "Modules/UI/ScreenManager/ScreenManager.h"
#include "Modules/Utility/GameController/GameEndType.h"
#include "Modules/Utility/InputController/InputControllerBase.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "Modules/Utility/LevelSystem/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Camera.h"
#include "engine/Storage/Application.h"
#include "engine/Tween/Tweens.h"
#include "sdk/ServiceText.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

namespace LevelEditor {
namespace {

using Modules::Utility::GameEventHub::GameEventType;
using Modules::Utility::LevelSystem::LevelHelper;
using Modules::Utility::LocalPersistence::PersistenceManager;
namespace LevelSystem = Modules::Utility::LevelSystem;

template <typename T>
const std::vector<T>& RequiredList(const std::optional<std::vector<T>>& list, const char* name) {
    // An empty list passes and only null is refused. The returned reference points into the
    // optional, which must outlive its use.
    if (!list)
        throw std::runtime_error(std::string("The stage file's ") + name + " list is null");
    return *list;
}

glm::vec3 RequiredVector(const std::optional<SerializedVector3>& vector, const NodeData& node,
                         const char* name) {
    if (!vector)
        throw std::runtime_error("Node " + std::to_string(node.Id) + " of the stage file has no " + name);
    return SerializedVector3::ToVector3(*vector);
}

// A draw that fails names the node it was for, so the stage's author sees which count falls short.
template <typename Draw>
void DrawFor(int32_t id, const Draw& draw) {
    // Only runtime errors gain the node's id. The std::out_of_range of a bad picker position or a
    // missing material is a logic error and passes through unchanged.
    try {
        draw();
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("Node {}: {}", id, error.what()));
    }
}

} // namespace

GameController* GameController::Ins() {
    // Gives null when there is no instance or when it is another kind of controller, so callers
    // must test the result.
    return dynamic_cast<GameController*>(Instance());
}

void GameController::Awake() {
    if (!Engine::Application::IsPlaying()) {
        // The editor loads the level and stage set on the component itself, without touching saved
        // progress or the attempt count.
        LoadLevel();
        return;
    }
    GameControllerBase::Awake();
    // A second controller is on its way out and takes no part in the level.
    if (GetGameObject().IsDestroyRequested())
        return;
    Modules::Analytics::Core::Analytics::Init();
    // Counted after the duplicate check, so a second controller does not use up an attempt.
    _attemptNumber =
        LevelHelper::OneMore(PersistenceManager::Get(LevelSystem::PersistedTypes::LevelAttemptNumber));
    PersistenceManager::Set(LevelSystem::PersistedTypes::LevelAttemptNumber, _attemptNumber);
    _attemptId = Engine::InstallRandom::NewUuid();
    SetEnabled(true);
    _isStageComplete = false;
    StageIndex = 1;
    _stageTimes = 0.0f;
    InitSlots();
    // A store from before the two were kept together catches up here.
    SetLevelIndexStaged(LevelIndexStaged());
    // Shuffled before the first stage is built, because a flower looks its material up while it
    // initialises; a later shuffle would not repaint flowers already built.
    GamePlay::Extensions::Shuffle(RandomMaterialOrder);
    Engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    if (Engine::Camera* camera = Engine::FindFirstObjectOfType<Engine::Camera>())
        cameraTransform = camera->GetTransform();
    _levelInfoPlate = Engine::FindFirstObjectOfType<Modules::UI::LevelInfoPlate::LevelInfoPlate>();
    // Comes last because it uses the camera and the plate found above.
    ReloadLevelForStage();
}

void GameController::Start() {
    // Awake has already tried to build the first stage, so a failure is known by now and the base
    // does not start a level that has no board.
    if (!_stageLoadError)
        GameControllerBase::Start();
}

void GameController::Update() {
    // Neither a duplicate on its way out nor the editor's controller plays.
    if (Ins() != this)
        return;
    // Success and failure are judged last, on the tray as this frame's match check and sort have
    // left it.
    CheckForMatchUpdate();
    SortTiles(true);
    CheckForSuccess();
    CheckForFail();
}

void GameController::InitSlots() {
    for (size_t index = 0; index < slots.size(); ++index)
        Slot(index).Init(static_cast<int32_t>(index));
}

void GameController::ReloadLevelForStage() {
    // Switched on up front because an earlier failed load may have left it off; OnStageLoadFailed
    // switches it off again if this stage fails too.
    SetInputEnabled(true);
    _isStageComplete = false;
    // These records belong to one stage. The attempt's number and id are left alone, since they
    // span all stages of the level.
    _moveSequence.clear();
    _wrongMoveCount = 0;
    _tunnelMoveCount = 0;
    _matchCount = 0;
    // Storage decides the level on every reload, whatever the field held before.
    LevelIndex = PersistenceManager::Get(PersistedTypes::StagedLevelIndex);
    if (auto* plate = _levelInfoPlate.Get())
        plate->UpdatePlate(StageIndex);
    // Stage 1 leaves the camera where the scene put it; later stages bring it in from the side.
    if (StageIndex != 1)
        StageStartAnimation();
    // Stays false during the build and after a failure, and turns true only once BuildStage has
    // returned.
    _isStageBuilt = false;
    _stageLoadError.reset();
    // A stage that cannot be read or built would leave an empty board and a player with no way on.
    try {
        BuildStage();
    } catch (const std::exception& error) {
        OnStageLoadFailed(error.what());
        // Leaves before LevelStart is raised, so a failed stage reports a load error but no start.
        return;
    }
    _isStageBuilt = true;
    WarnOfNodesOffBoard();
    TriggerLevelEvent(GameEventType::LevelStart, GetLevelStartParameters(),
                      GetLevelStartAnalyticParameters());
}

void GameController::BuildStage() {
    ResetEditor();
    LoadLevel();
    // A copy, so draws count this one down while the loaded record keeps the file's numbers. A
    // null list is no error yet; it becomes one when a colour has to be drawn from it.
    _randomFlowerColorData = levelDataBase->custom_level_properties.RandomFlowerColorData;
    if (Engine::Transform* land = topLand.Get()) {
        glm::vec3 position = land->GetPosition();
        position.y = GetTopNodeYPos();
        land->SetPosition(position);
    }
    // Runs before OpenNodes, so the flowers have their colours and every node its blocked flag by
    // the time the starts open.
    DrawOpenColours();
    for (const auto& [id, node] : nodes)
        if (node && node->Type == NodeType::Start)
            OpenNodes(id);
}

void GameController::OnStageLoadFailed(const std::string& reason) {
    // Nothing half built stays behind the screen, and nothing on the board takes a tap.
    ResetEditor();
    SetInputEnabled(false);
    _stageLoadError = reason;
    ReportStageLoadError(reason);
    // Once the scene has loaded, so the screen's opening report names it.
    After(0.0f, [level = LevelIndex] {
        // The captured level is a copy from the moment of failure, so the screen names that level
        // even if LevelIndex has changed since.
        const GamePlay::LevelLoadErrorScreenParameters parameters(level);
        Modules::UI::ScreenManager::ScreenManager::ShowScreen(
            Modules::UI::ScreenManager::ScreenType::LevelLoadErrorScreen, &parameters);
    });
}

void GameController::ReportStageLoadError(const std::string& reason) {
    Engine::LogError(
        fmt::format("Level {} stage {} could not be loaded: {}", LevelIndex, StageIndex, reason));
    Parameters parameters;
    parameters.Add(GameParameters::LevelIndex, LevelIndex);
    parameters.Add(GameParameters::StageIndex, StageIndex);
    // The event carries a shortened reason; the log line above keeps the whole text.
    parameters.Add(GameParameters::Reason, Sdk::TruncateCharacters(reason, LOAD_ERROR_REASON_LENGTH));
    Modules::Analytics::AnalyticsManager::AnalyticsManager::SendEvent(AnalyticsEventTypes::LevelLoadError,
                                                                      &parameters);
}

void GameController::WarnOfNodesOffBoard() const {
    const Engine::Transform* eye = cameraTransform.Get();
    const Engine::Camera* camera = eye ? eye->GetGameObject().GetComponent<Engine::Camera>() : nullptr;
    if (!camera)
        return;
    // The board: what the camera shows at rest, inside the screen between its near and far planes.
    // At rest means where the scene put it for stage 1 and at the end of the entry move for later stages;
    // seen from here, that is a point shifted by the way the camera still has to go.
    const float restX = StageIndex == 1 ? eye->GetPosition().x : CAMERA_REST_X;
    // If the camera stands at x 20 and rests at 0, this is -20, and a node at x 3 is tested at 23:
    // as far from the camera now as 3 will be from its rest.
    const glm::vec3 wayToRest{restX - eye->GetPosition().x, 0.0f, 0.0f};
    std::vector<int32_t> outside;
    for (const auto& [id, node] : nodes)
        if (node && !camera->IsInView(node->GetTransform().GetPosition() - wayToRest))
            outside.push_back(id);
    if (!outside.empty())
        Engine::LogWarning(fmt::format("Level {} stage {}: nodes {} lie outside the board the camera shows",
                                       LevelIndex, StageIndex, fmt::join(outside, ", ")));
}

void GameController::DrawOpenColours() {
    // Every tunnel draws before any flower, both in the file's order.
    for (const auto& [id, node] : nodes)
        if (auto* tunnel = NodeAs<Tunnel>(node.Get()))
            DrawFor(id, [tunnel] { tunnel->UpdateRandomColors(); });
    const std::set<int32_t> beside = NodesBesideAStart();
    for (const auto& [id, node] : nodes) {
        if (!node)
            continue;
        // Set for every live node, not just flowers: those beside a start begin unblocked and all
        // others blocked.
        node->SetBlocked(!beside.contains(id));
        if (auto* flower = NodeAs<Flower>(node.Get()); flower && flower->Color == FlowerColor::None)
            DrawFor(id, [this, flower] { flower->UpdateColor(GetRandomColorFromList()); });
    }
}

void GameController::LoadLevel() {
    // First, so a stage that cannot be read leaves the board empty.
    ResetEditor();
    LoadLevelRecord(GetLevelData(LevelIndex, StageIndex));
}

void GameController::LoadLevelRecord(LevelRecord record) {
    // Needed for a caller that brings its own record; after LoadLevel it only repeats the reset on
    // an empty board.
    ResetEditor();
    levelDataBase = std::move(record);
    // Refers to the stored record, because the parameter has just been moved from.
    const CustomLevelProperties& properties = levelDataBase->custom_level_properties;
    for (const NodeData& node : RequiredList(properties.Nodes, "Nodes")) {
        // A null payload is passed on as no payload at all. Position and Rotation have no such way
        // out: a node lacking either stops the load.
        std::optional<nlohmann::ordered_json> data;
        if (!node.Data.is_null())
            data = node.Data;
        AddNode(node.Type, node.Id, RequiredVector(node.Position, node, "Position"),
                RequiredVector(node.Rotation, node, "Rotation"), std::move(data));
    }
    // Connected after all nodes exist, since a connection names its ends by id and may refer to a
    // node late in the list.
    for (const ConnectionData& connection : RequiredList(properties.Connections, "Connections"))
        ConnectNodes(connection.Id1, connection.Id2);
    // A null list turns into zeros here, while the copy BuildStage takes for play stays null and
    // makes a draw throw.
    RandomColorData = properties.RandomFlowerColorData.value_or(std::vector<int32_t>(DRAW_CANDIDATES, 0));
}

void GameController::ResetEditor() {
    // Emptied before the objects are destroyed, so neither list refers to a dead child. Without a
    // parent, the lists and the counts are all that is reset.
    nodes.Clear();
    connections.Clear();
    RandomColorData = std::vector<int32_t>(DRAW_CANDIDATES, 0);
    Engine::Transform* parent = LevelParent.Get();
    if (!parent)
        return;
    // At once, so the container is empty when this returns; from the last, so no child moves up a place.
    for (size_t count = parent->GetChildCount(); count > 0; count = parent->GetChildCount())
        Engine::DestroyImmediate(parent->GetChild(count - 1).GetGameObject());
}

float GameController::GetTopNodeYPos() const {
    // Also a lower limit: when every node lies below it, the result stays at this value.
    float top = EMPTY_STAGE_TOP;
    for (const auto& [id, node] : nodes)
        if (node)
            top = std::max(top, node->GetTransform().GetPosition().y);
    return top;
}

FlowerColor GameController::GetRandomColorFromList() {
    if (!_randomFlowerColorData)
        throw std::runtime_error("No colour left to draw: the stage has no draw counts");
    // The position must be below the number of candidates: with 3 colours left, 0, 1 or 2. A
    // colour with 9 draws left fills one position, just like a colour with 1, so counts are no
    // weights.
    return static_cast<FlowerColor>(DrawCounts::Draw(
        *_randomFlowerColorData, [](int candidates) { return Engine::Random::Range(0, candidates); }));
}

void GameController::StageStartAnimation() {
    Engine::Transform* camera = cameraTransform.Get();
    if (!camera)
        return;
    // A camera move still running, such as the exit of the last stage, would otherwise pull at x
    // together with the entry move.
    Engine::Tweens::KillTarget(camera->GetId());
    glm::vec3 position = camera->GetPosition();
    position.x = CAMERA_ENTRY_X;
    camera->SetPosition(position);
    MoveCameraX(CAMERA_REST_X, cameraEnterCurve, nullptr);
}

void GameController::StageEndAnimation(std::function<void()> onComplete) {
    MoveCameraX(CAMERA_EXIT_X, cameraExitCurve, std::move(onComplete));
}

void GameController::MoveCameraX(float x, const Engine::AnimationCurve& curve,
                                 std::function<void()> onComplete) {
    Engine::Transform* camera = cameraTransform.Get();
    if (!camera) {
        // With no camera to move, the completion runs at once, so whatever the caller hung on it
        // still happens.
        if (onComplete)
            onComplete();
        return;
    }
    // The tween is tied to the camera, so it never outlives it; the completion checks the controller.
    Engine::Tweens::Value(
        camera->GetPosition().x, x, curve.Duration(),
        [camera](float value) {
            // The position is read afresh at each step and only x is replaced, so a change to y or
            // z made meanwhile is kept.
            glm::vec3 position = camera->GetPosition();
            position.x = value;
            camera->SetPosition(position);
        },
        camera->GetId())
        .SetEase(curve)
        .OnComplete([self = Engine::Ref<GameController>(this), onComplete = std::move(onComplete)] {
            if (self && onComplete)
                onComplete();
        });
}

bool GameController::IsFirstStage(int32_t) const {
    // The level argument is ignored, since every level begins at stage 1.
    return StageIndex == 1;
}

bool GameController::IsLastStage(int32_t levelIndex) const {
    // -1 asks about the current level. Stage counts are listed by real level, hence the mapping,
    // and the current StageIndex is compared even when another level is named: a count of 3
    // answers true at stage 3.
    const int32_t level = levelIndex == -1 ? LevelIndex : levelIndex;
    const int32_t realLevel = LevelHelper::GetRealLevelIndex(level);
    for (const auto& info : LevelHelper::GetLevelsInfo().LevelsInfo)
        if (info.LevelIndex == realLevel)
            return info.StageCount == StageIndex;
    throw std::runtime_error("The levels info has no level " + std::to_string(realLevel) + " (level " +
                             std::to_string(level) + ")");
}

void GameController::OnSkip() {
    _gameEndType = Modules::Utility::GameController::GameEndType::Skip;
    // A skip is reported as a success. The event goes out before LoadNextLevel, while StageIndex
    // and the saved attempt number still belong to the skipped level.
    TriggerLevelEvent(GameEventType::LevelSuccess, GetLevelSuccessParameters(),
                      GetLevelSuccessAnalyticParameters());
    LoadNextLevel();
}

void GameController::LoadNextLevel() {
    AdvanceToNextLevel();
    Modules::Utility::SceneHandler::SceneHandler::LoadScene(
        Modules::Utility::SceneHandler::SceneType::LevelEditor);
}

void GameController::AdvanceToNextLevel() {
    // Only the saved index moves on; the field LevelIndex stays on the finished level until the
    // next reload reads storage.
    SetLevelIndexStaged(LevelHelper::OneMore(LevelIndex));
    // Back to 0, because Awake raises it before the next level's first attempt.
    PersistenceManager::Set(LevelSystem::PersistedTypes::LevelAttemptNumber, 0);
    StageIndex = 1;
}

void GameController::After(float seconds, std::function<void()> action) {
    // The target id ties the delayed call to this controller, which the action may have captured.
    Engine::Tweens::DelayedCall(seconds, std::move(action), true).SetTarget(GetId());
}

void GameController::SetInputEnabled(bool enabled) {
    if (auto* input = Modules::Utility::InputController::InputControllerBase::Instance())
        input->SetIsInputEnable(enabled);
}

void GameController::PlayCurrentLevel() {
    SetLevelIndexStaged(LevelIndex);
}

void GameController::SetLevelIndex(int32_t levelIndex, int32_t) {
    // Only the level is saved; the second argument has no effect.
    SetLevelIndexStaged(levelIndex);
}

int32_t GameController::LevelIndexStaged() {
    return PersistenceManager::Get(PersistedTypes::StagedLevelIndex);
}

void GameController::SetLevelIndexStaged(int32_t levelIndex) {
    // Change the level through this method rather than by writing one key alone, so the two
    // numbers stay equal.
    PersistenceManager::Set(PersistedTypes::StagedLevelIndex, levelIndex);
    // The framework's level number follows, so level-limited A/B tests see the real progress.
    PersistenceManager::Set(LevelSystem::PersistedTypes::MainLevelIndex, levelIndex);
}

void GameController::LoadLevelSr() {
    // Nothing is saved first, so the level stored last loads again and Awake counts a new attempt.
    Modules::Utility::SceneHandler::SceneHandler::LoadScene(
        Modules::Utility::SceneHandler::SceneType::LevelEditor);
}

GameController::LevelRecord GameController::GetLevelData(int32_t index, int32_t stageIndex) {
    // StageFileReader::TryRead is handed over for reading; saving below goes through LevelHelper
    // without it.
    return LevelHelper::GetLevelData<CustomLevelProperties>(index, stageIndex, &StageFileReader::TryRead);
}

void GameController::SaveLevelData(int32_t index, int32_t stageIndex, const LevelRecord& levelData) {
    LevelHelper::SaveLevelData(index, stageIndex, levelData);
}

} // namespace LevelEditor
