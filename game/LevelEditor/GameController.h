#pragma once

#include "GamePlay/TileSlot.h"
#include "LevelEditor/Connection.h"
#include "LevelEditor/CustomLevelProperties.h"
#include "LevelEditor/DrawCounts.h"
#include "LevelEditor/FlowerColor.h"
#include "LevelEditor/InsertionOrderedMap.h"
#include "LevelEditor/NodeBase.h"
#include "LevelEditor/NodeType.h"
#include "Modules/Utility/GameController/GameControllerBase.h"
#include "Modules/Utility/GameEventHub/GameEventType.h"
#include "engine/Core/Template.h"
#include "engine/Tween/AnimationCurve.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Modules::UI::LevelInfoPlate {
class LevelInfoPlate;
}

namespace LevelEditor {

class Flower;
class Tunnel;

// The play scene's central component: builds each stage of the stored level from its file, keeps the node
// graph, takes tapped flowers into the tray, and decides when a stage is won or lost. In the editor (the
// game not running) it only loads the stage named by LevelIndex and StageIndex for editing.
class GameController final
    : public Modules::Utility::GameController::GameControllerBase<CustomLevelProperties> {
public:
    using LevelRecord = Modules::Utility::LevelSystem::LevelDataBase<CustomLevelProperties>;
    // (Id1, Id2): (a, b) and (b, a) are different channels.
    using ConnectionKey = std::pair<int32_t, int32_t>;
    using NodeMap = InsertionOrderedMap<int32_t, Engine::Ref<NodeBase>>;
    using ConnectionMap = InsertionOrderedMap<ConnectionKey, Engine::Ref<Connection>>;

    static constexpr int DRAW_CANDIDATES = DrawCounts::CANDIDATES;
    static constexpr int MATERIAL_COUNT = 12;
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr float CAMERA_ENTRY_X = -30.0f;
    // Where the camera's entry move ends, and so where it shows every stage after the first.
    static constexpr float CAMERA_REST_X = 0.0f;
    static constexpr float CAMERA_EXIT_X = 30.0f;
    static constexpr float SUCCESS_DELAY = 1.5f;
    static constexpr float FAIL_DELAY = 0.5f;
    static constexpr float EMPTY_STAGE_TOP = -1000.0f;
    static constexpr int NODE_IDS_PER_KIND = 100;
    // The longest text the analytics services take.
    static constexpr size_t LOAD_ERROR_REASON_LENGTH = 100;

    // The live controller, or null.
    static GameController* Ins();

    // Scene values.
    Engine::Ref<Engine::Transform> LevelParent;
    std::vector<Engine::Ref<GamePlay::TileSlot>> slots;
    Engine::Template flowerPrefab;
    Engine::Template dummyPrefab;
    Engine::Template tunnelPrefab;
    Engine::Template startPrefab;
    // Carries a Connection.
    Engine::Template lineRendererPrefab;
    Engine::Template oneBasket;
    // Not used by any operation.
    Engine::Template twoBasket;
    Engine::AnimationCurve cameraExitCurve;
    Engine::AnimationCurve cameraEnterCurve;
    Engine::Ref<Engine::Transform> topLand;

    int32_t LevelIndex = 0;
    int32_t StageIndex = 1;
    // Used by the editor's connect and disconnect when they are given -1.
    int32_t ConnectionId1 = 0;
    int32_t ConnectionId2 = 0;
    int32_t RemoveNodeId = 0;
    // Kept for the level-editing tools; nothing reads them.
    float InsX = 0.0f;
    float InsY = 0.0f;
    float InsRot = 0.0f;
    // The editor's draw counts, saved with the stage.
    std::vector<int32_t> RandomColorData = std::vector<int32_t>(DRAW_CANDIDATES, 0);
    NodeMap nodes;
    ConnectionMap connections;
    // Material numbers, shuffled once per scene; a flower's colour picks its material through it.
    std::vector<int32_t> RandomMaterialOrder{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

    // Creation step: in the editor only LoadLevel; in play the single instance, analytics, the attempt,
    // the material shuffle, 60 fps and stage 1.
    void Awake() override;
    // The base's start step, which a stage that could not be loaded has no level for.
    void Start() override;
    // The match check, the packing, the success check, the fail check.
    void Update() override;

    // --- Stage lifecycle
    void ReloadLevelForStage();
    void LoadLevel();
    // The editor's load path for a record in hand (the stage being edited): the graph built from it, its
    // draw counts taken, and the record kept as the loaded stage, whose Move and Time SaveLevel writes.
    void LoadLevelRecord(LevelRecord record);
    // Empties the graph and destroys everything under LevelParent at once.
    void ResetEditor();
    float GetTopNodeYPos() const;
    // Throws std::runtime_error when no colour has a count above 0, entries past the list's end counting as 0
    // (a clean stop of the stage start).
    FlowerColor GetRandomColorFromList();
    void StageStartAnimation();
    void StageEndAnimation(std::function<void()> onComplete);
    bool IsFirstStage(int32_t levelIndex) const;
    // levelIndex -1: the current level. Throws std::runtime_error when the levels info has no entry.
    bool IsLastStage(int32_t levelIndex) const;
    void OnSkip();
    // The next level, from its first attempt, in a reloaded play scene, and no level event: the skip's way
    // on, and by itself the way on from a level that cannot be played (a stage that could not be loaded,
    // nothing on screen to tap), which reports no success the player never had.
    void LoadNextLevel();
    // Editor tools: store LevelIndex (or levelIndex) as the level to play.
    void PlayCurrentLevel();
    void SetLevelIndex(int32_t levelIndex, int32_t stageIndex);
    // Debug panel "Level Index" / "Load Level" in "Level System". Storing the level to play stores it
    // as the framework's "MainLevelIndex" too.
    static int32_t LevelIndexStaged();
    static void SetLevelIndexStaged(int32_t levelIndex);
    static void LoadLevelSr();
    // Stage stageIndex of level index, falling back to the looped level; throws when neither exists.
    static LevelRecord GetLevelData(int32_t index, int32_t stageIndex);
    static void SaveLevelData(int32_t index, int32_t stageIndex, const LevelRecord& levelData);

    // --- Node graph
    // id -1 takes the first free id of the kind; data none is {}. Throws std::invalid_argument for a
    // duplicate id (the object is already created) or a kind without a template.
    void AddNode(NodeType type, int32_t id, glm::vec3 position, glm::vec3 rotation,
                 std::optional<nlohmann::ordered_json> data);
    // Null for a kind outside the four.
    const Engine::Template* GetPrefabFromType(NodeType type) const;
    int32_t GetFirstAvailableIdFromType(NodeType type) const;
    // -1 takes ConnectionId1 / ConnectionId2. Throws std::out_of_range for an id without a node and
    // std::invalid_argument for a pair already present.
    void ConnectNodes(int32_t id1, int32_t id2);
    // Throws std::out_of_range for a pair not present in that order; nothing changes.
    void RemoveConnection(int32_t id1, int32_t id2);
    void RemoveAllConnections();
    // Removes RemoveNodeId and its channels; throws std::out_of_range when it is not a node.
    void RemoveNode();
    void SaveLevel();
    std::vector<ConnectionMap::Entry> GetConnections(int32_t id) const;
    bool IsBlockForStart(int32_t id) const;
    // Water runs from node id into every channel touching it. Throws std::out_of_range for a missing node.
    void OpenNodes(int32_t id);
    // Throws std::out_of_range naming the id.
    NodeBase& GetNode(int32_t id) const;

    // --- Level event parameters
    Parameters GetLevelStartParameters() override;
    Parameters GetLevelSuccessParameters() override;
    Parameters GetLevelFailParameters() override;
    std::vector<std::string> GetLevelStartAnalyticParameters() override;
    std::vector<std::string> GetLevelSuccessAnalyticParameters() override;
    std::vector<std::string> GetLevelFailAnalyticParameters() override;
    int32_t GetDifferentColorCount() const;
    int32_t GetFlowerCount() const;
    int32_t GetFlowerCountWithoutTunnels() const;
    int32_t GetTunnelFlowerCount() const;
    int32_t GetClosedFlowerCount() const;
    int32_t GetFlowerCountForColor(FlowerColor color) const;
    // The ids of moves startIndex to endIndex (from 1, both included), each followed by ",".
    std::string GetMoveSequence(int32_t startIndex, int32_t endIndex) const;
    void IncreaseTunnelMoveCount() { ++_tunnelMoveCount; }
    void IncreaseWrongMoveCount() { ++_wrongMoveCount; }

    // --- Tray
    // tunnel: the tunnel whose current flower this is, or null.
    void OnFlowerTap(Flower& flower, Tunnel* tunnel);
    bool IsFull() const;
    // The slot the new flower takes, shifting the flowers after its colour right; -1 for a full tray.
    int32_t UpdateSlotsForNewFlower(Flower& newFlower);
    void UpdateBasketForIndex(int32_t index, Flower& flower);
    void CheckForMatchUpdate();
    // Whether the tray holds three flowers of a colour ready to match, which a match needs.
    bool HasThreeReadyOfAColour();
    void SortTiles(bool isMatched);
    void CheckForSuccess();
    void CheckForFail();

    // --- Read access for the bot, the tools and the tests
    bool IsStageComplete() const { return _isStageComplete; }
    const std::vector<int32_t>& MoveSequence() const { return _moveSequence; }
    int32_t WrongMoveCount() const { return _wrongMoveCount; }
    int32_t TunnelMoveCount() const { return _tunnelMoveCount; }
    int32_t MatchCount() const { return _matchCount; }
    float StageTimes() const { return _stageTimes; }
    int32_t AttemptNumber() const { return _attemptNumber; }
    const std::string& AttemptId() const { return _attemptId; }
    const std::string& GameEndType() const { return _gameEndType; }
    const std::optional<std::vector<int32_t>>& RandomFlowerColorData() const {
        return _randomFlowerColorData;
    }
    Engine::Transform* CameraTransform() const { return cameraTransform.Get(); }
    // The file's record of the stage in play, as read before any colour was drawn.
    const std::optional<LevelRecord>& StageRecord() const { return levelDataBase; }
    // Why the stage in play could not be loaded; none once it was built.
    const std::optional<std::string>& StageLoadError() const { return _stageLoadError; }

private:
    void InitSlots();
    // The stage itself: the file read, the graph built, the open colours drawn, the water let in.
    void BuildStage();
    // Clears what was built, logs and reports the reason and shows the error screen.
    void OnStageLoadFailed(const std::string& reason);
    void ReportStageLoadError(const std::string& reason);
    // One warning naming every node the camera will not show once it rests.
    void WarnOfNodesOffBoard() const;
    void DrawOpenColours();
    // Every node IsBlockForStart answers false for, from one walk over the channels rather than one per node.
    std::set<int32_t> NodesBesideAStart() const;
    bool JoinsAStart(const ConnectionKey& key) const;
    void SetInputEnabled(bool enabled);
    // The next level becomes the one to play, from stage 1 and with no attempt made yet.
    void AdvanceToNextLevel();
    static void TriggerLevelEvent(Modules::Utility::GameEventHub::GameEventType type, Parameters parameters,
                                  std::vector<std::string> keys);
    // The entries every end-of-stage map adds after the framework's.
    Parameters WithEndParameters(Parameters parameters) const;
    // A one-shot call in real time that dies with the controller, so a reloaded scene never runs it.
    void After(float seconds, std::function<void()> action);
    // Eases the camera's X along the curve over its duration; without a camera onComplete runs at once.
    void MoveCameraX(float x, const Engine::AnimationCurve& curve, std::function<void()> onComplete);
    void ScheduleSuccessEnd();
    void ScheduleFailEnd();
    // Built and not yet won or lost: only then may the end checks decide.
    bool IsStageUndecided() const { return _isStageBuilt && !_isStageComplete; }

    // Throws std::logic_error when LevelParent is not wired.
    Engine::Transform& NodeParent() const;
    // A copy of the template under LevelParent; throws std::invalid_argument for an empty template.
    Engine::GameObject& InstantiateUnderParent(const Engine::Template& original, const char* what);
    void DestroyConnection(const ConnectionKey& key);
    // Water has reached node: it opens, and a junction passes the water on.
    void OnWaterArrived(NodeBase& node);

    // Throws std::logic_error for a slot that is not wired.
    GamePlay::TileSlot& Slot(size_t index) const;
    // Hands the flower (and its basket) of from to to, sliding them there.
    void MoveSlotContent(GamePlay::TileSlot& from, GamePlay::TileSlot& to, bool isAfterMatch);

    // The draw counts in use: a copy of the stage's list, counted down by every draw; none when it is null.
    std::optional<std::vector<int32_t>> _randomFlowerColorData = std::vector<int32_t>{};
    Engine::Ref<Engine::Transform> cameraTransform;
    Engine::Ref<Modules::UI::LevelInfoPlate::LevelInfoPlate> _levelInfoPlate;
    bool _isStageComplete = false;
    // A stage start that stopped part way (a missing file, a failed draw) leaves nothing to judge.
    bool _isStageBuilt = false;
    std::optional<std::string> _stageLoadError;
    std::vector<int32_t> _moveSequence;
    int32_t _wrongMoveCount = 0;
    int32_t _tunnelMoveCount = 0;
    int32_t _matchCount = 0;
    // Kept for its capacity: the tray is looked at every frame.
    std::vector<FlowerColor> _readyColours;
    float _stageTimes = 0.0f;
};

} // namespace LevelEditor
