/*
 * Holds the record of the stage being edited and keeps the edit scene, the undo history and the
 * background check in step with it. Setters pass a change to Edit, which tries it on a copy,
 * records the old state and calls Changed to reload the scene and request a check; Undo and Redo
 * also end in Changed. Opening a stage goes through OpenRecord, which starts a fresh history.
 * Operations on levels and stages write files and the levels table directly, outside undo, whereas
 * ordinary edits reach the disk only through Save or DuplicateStage.
 */
#include "app/Editor/EditorModel.h"

#include "LevelEditor/SerializedVector3.h"
#include "LevelEditor/TunnelNodeData.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "engine/Core/Transform.h"
#include "engine/Storage/Resources.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace App::Editor {
namespace {

using LevelEditor::ConnectionData;
using LevelEditor::FlowerNodeData;
using LevelEditor::NodeData;
using LevelEditor::SerializedVector3;
using LevelEditor::TunnelNodeData;
using Modules::Utility::LevelSystem::LevelHelper;
using LevelRecord = EditorModel::LevelRecord;
using NodeType = LevelEditor::NodeType;

constexpr int DRAW_CANDIDATES = LevelEditor::GameController::DRAW_CANDIDATES;
constexpr int32_t IDS_PER_KIND = LevelEditor::GameController::NODE_IDS_PER_KIND;

// Guards the values a cast can put into the enum, because AddNode computes ids from the number
// behind the kind.
bool IsKnownKind(NodeType type) {
    return type == NodeType::Flower || type == NodeType::Dummy || type == NodeType::Tunnel ||
           type == NodeType::Start;
}

std::string NodeText(int32_t id) {
    return "Node " + std::to_string(id);
}

// A new tunnel gets a queue that is present but empty; kinds without settings of their own get an
// empty object.
nlohmann::ordered_json DefaultPayload(NodeType type) {
    if (type == NodeType::Flower)
        return FlowerNodeData{LevelEditor::FlowerColor::Color1, false}.ToJson();
    if (type == NodeType::Tunnel)
        return TunnelNodeData{std::vector<LevelEditor::FlowerColor>{}}.ToJson();
    return nlohmann::ordered_json::object();
}

// As the stage starts in the editor: the lists present, the draw counts a full row of candidates.
LevelRecord Normalised(LevelRecord record) {
    // Nodes(), Connections(), DrawCounts() and the helpers below dereference these optionals
    // unchecked, so a record must pass through here before it becomes _record.
    auto& properties = record.custom_level_properties;
    if (!properties.Nodes)
        properties.Nodes.emplace();
    if (!properties.Connections)
        properties.Connections.emplace();
    if (!properties.RandomFlowerColorData)
        properties.RandomFlowerColorData.emplace();
    // Short rows are padded with zeros and longer ones keep their extra entries: counts 3, 1 stay
    // in front and zeros follow up to DRAW_CANDIDATES.
    if (properties.RandomFlowerColorData->size() < DRAW_CANDIDATES)
        properties.RandomFlowerColorData->resize(DRAW_CANDIDATES, 0);
    return record;
}

LevelRecord EmptyRecord(int32_t level) {
    LevelRecord record;
    // Index takes the level's number, not the stage's, so stages of one level share it.
    record.Index = level;
    return Normalised(std::move(record));
}

std::vector<NodeData>& NodesIn(LevelRecord& record) {
    return *record.custom_level_properties.Nodes;
}

std::vector<ConnectionData>& ConnectionsIn(LevelRecord& record) {
    return *record.custom_level_properties.Connections;
}

// The pointer leads into the vector, so adding or erasing nodes makes it stale.
NodeData* FindIn(std::vector<NodeData>& nodes, int32_t id) {
    const auto found =
        std::find_if(nodes.begin(), nodes.end(), [id](const NodeData& node) { return node.Id == id; });
    return found == nodes.end() ? nullptr : &*found;
}

// The throw leaves through Edit, which then discards its copy; some callers use this purely as a
// check that the node exists.
NodeData& NodeIn(LevelRecord& record, int32_t id) {
    NodeData* node = FindIn(NodesIn(record), id);
    if (!node)
        throw std::out_of_range("No node " + std::to_string(id) + " in the stage");
    return *node;
}

// Checking the kind first keeps a payload from being read as that of another kind.
NodeData& NodeOfKind(LevelRecord& record, int32_t id, NodeType type, const char* kind) {
    NodeData& node = NodeIn(record, id);
    if (node.Type != type)
        throw std::invalid_argument(NodeText(id) + " is not a " + kind);
    return node;
}

// The tunnel's queue, changed by edit and written back to its payload.
template <typename Change>
void EditQueue(LevelRecord& record, int32_t id, Change&& change) {
    NodeData& node = NodeOfKind(record, id, NodeType::Tunnel, "tunnel");
    TunnelNodeData tunnel = TunnelNodeData::FromJson(node.Data);
    // A payload without a list counts as an empty queue, so the first entry can still be inserted
    // at 0.
    if (!tunnel.Colors)
        tunnel.Colors.emplace();
    change(*tunnel.Colors);
    node.Data = tunnel.ToJson();
}

// For entries that must already exist: a queue of three accepts 0 to 2. Inserting also allows the
// place after the last and has its own check.
void RequireEntry(const std::vector<LevelEditor::FlowerColor>& queue, size_t index, int32_t id) {
    if (index >= queue.size())
        throw std::out_of_range("Tunnel " + std::to_string(id) + " has no entry " + std::to_string(index));
}

// The whole payload is decoded, changed and written back, so setting the colour keeps whether the
// flower is closed, and the reverse.
template <typename Change>
void EditFlower(LevelRecord& record, int32_t id, Change&& change) {
    NodeData& node = NodeOfKind(record, id, NodeType::Flower, "flower");
    FlowerNodeData flower = FlowerNodeData::FromJson(node.Data);
    change(flower);
    node.Data = flower.ToJson();
}

// Channels have no direction here: one stored as 3, 7 also joins 7 and 3.
bool Joins(const ConnectionData& channel, int32_t id1, int32_t id2) {
    return (channel.Id1 == id1 && channel.Id2 == id2) || (channel.Id1 == id2 && channel.Id2 == id1);
}

// Whichever way round the channel was drawn.
bool AreJoinedIn(const std::vector<ConnectionData>& channels, int32_t id1, int32_t id2) {
    return std::any_of(channels.begin(), channels.end(),
                       [=](const ConnectionData& channel) { return Joins(channel, id1, id2); });
}

} // namespace

// The empty record makes the lists valid before a stage is opened. OpenStage requests a check by
// way of Changed, so only the other branch has to ask for one itself.
EditorModel::EditorModel() : _record(EmptyRecord(1)), _savedRecord(_record), _levels(LevelsTable::Load()) {
    if (Engine::Resources::Exists(LevelHelper::GetStagePath(1, 1)))
        OpenStage(1, 1);
    else
        _check.Request(_record);
}

EditorModel::~EditorModel() = default;

// The scene is loaded at once, so the controller shows the record as edited so far, including
// changes made before it was attached.
void EditorModel::AttachScene(LevelEditor::GameController& controller) {
    _scene = &controller;
    RebuildScene();
}

LevelEditor::GameController* EditorModel::Scene() const {
    return _scene.Get();
}

// The check comes before any member changes, so a missing stage leaves the open one and its
// history as they were. A successful open replaces the record, unsaved edits included.
void EditorModel::OpenStage(int32_t level, int32_t stage) {
    // The exact stage: the game's fallback to a looped level would open another level's stage here.
    if (!Engine::Resources::Exists(LevelHelper::GetStagePath(level, stage)))
        throw std::runtime_error("Level " + std::to_string(level) + " has no stage " + std::to_string(stage));
    OpenRecord(level, stage, LevelEditor::GameController::GetLevelData(level, stage));
}

const std::vector<NodeData>& EditorModel::Nodes() const {
    return *_record.custom_level_properties.Nodes;
}

const std::vector<ConnectionData>& EditorModel::Connections() const {
    return *_record.custom_level_properties.Connections;
}

bool EditorModel::AreJoined(int32_t id1, int32_t id2) const {
    return AreJoinedIn(Connections(), id1, id2);
}

// The pointer leads into _record, which the next edit, undo or opened stage replaces, so don't
// keep it across one. If an id occurs twice, the first node is returned.
const NodeData* EditorModel::FindNode(int32_t id) const {
    const auto found =
        std::find_if(Nodes().begin(), Nodes().end(), [id](const NodeData& node) { return node.Id == id; });
    return found == Nodes().end() ? nullptr : &*found;
}

// Returns a decoded copy: changing it does not touch the stage, which takes SetFlowerColor or
// SetFlowerClosed.
FlowerNodeData EditorModel::FlowerOf(int32_t id) const {
    const NodeData* node = FindNode(id);
    if (!node || node->Type != NodeType::Flower)
        throw std::out_of_range("No flower " + std::to_string(id) + " in the stage");
    return FlowerNodeData::FromJson(node->Data);
}

std::vector<LevelEditor::FlowerColor> EditorModel::TunnelQueueOf(int32_t id) const {
    const NodeData* node = FindNode(id);
    if (!node || node->Type != NodeType::Tunnel)
        throw std::out_of_range("No tunnel " + std::to_string(id) + " in the stage");
    return TunnelNodeData::FromJson(node->Data).Colors.value_or(std::vector<LevelEditor::FlowerColor>{});
}

const std::vector<int32_t>& EditorModel::DrawCounts() const {
    return *_record.custom_level_properties.RandomFlowerColorData;
}

int32_t EditorModel::Move() const {
    return _record.custom_level_properties.Move;
}

int32_t EditorModel::Time() const {
    return _record.custom_level_properties.Time;
}

int32_t EditorModel::AddNode(NodeType type, glm::vec3 position) {
    if (!IsKnownKind(type))
        throw std::invalid_argument("No node kind " + std::to_string(static_cast<int>(type)));
    // The controller's rule of ids by kind, except that a full range is refused rather than given id 1.
    const int32_t first = static_cast<int32_t>(type) * IDS_PER_KIND + 1;
    // Takes the lowest free id in the kind's range, so the id of a removed node is used again. If
    // a kind's number were 2 with 100 ids to a kind, the range would be 201 to 300, and with 201
    // and 202 taken the node would get 203. Stopping at first + IDS_PER_KIND means the range is
    // full.
    int32_t id = first;
    while (id < first + IDS_PER_KIND && FindNode(id))
        ++id;
    if (id == first + IDS_PER_KIND)
        throw std::invalid_argument("Every id of the kind is taken");
    Edit([&](LevelRecord& record) {
        NodesIn(record).push_back({type, id, SerializedVector3::ToSerializedVector3(position),
                                   SerializedVector3{}, DefaultPayload(type)});
    });
    return id;
}

void EditorModel::RemoveNode(int32_t id) {
    Edit([id](LevelRecord& record) {
        // Called for its throw: the erase below would silently remove nothing for an unknown id.
        NodeIn(record, id);
        std::erase_if(NodesIn(record), [id](const NodeData& node) { return node.Id == id; });
        // The node's channels go in the same edit, so none is left pointing at a missing node and
        // one undo restores them together.
        std::erase_if(ConnectionsIn(record),
                      [id](const ConnectionData& channel) { return channel.Id1 == id || channel.Id2 == id; });
    });
}

void EditorModel::SetNodeId(int32_t id, int32_t newId) {
    Edit([id, newId](LevelRecord& record) {
        NodeData& node = NodeIn(record, id);
        // Tested before the search for a free id, which would otherwise find the node itself and
        // refuse. The copy is unchanged, so Edit records no step.
        if (newId == id)
            return;
        if (newId == -1 || FindIn(NodesIn(record), newId))
            throw std::invalid_argument("Id " + std::to_string(newId) + " is not free");
        node.Id = newId;
        // Channels refer to nodes by id, so they follow the renaming: with 101 renamed to 105, the
        // channel 101, 202 becomes 105, 202.
        for (ConnectionData& channel : ConnectionsIn(record)) {
            if (channel.Id1 == id)
                channel.Id1 = newId;
            if (channel.Id2 == id)
                channel.Id2 = newId;
        }
    });
}

void EditorModel::SetNodeType(int32_t id, NodeType type) {
    if (!IsKnownKind(type))
        throw std::invalid_argument("No node kind " + std::to_string(static_cast<int>(type)));
    Edit([id, type](LevelRecord& record) {
        NodeData& node = NodeIn(record, id);
        // Choosing the kind the node already has must not reset its payload to the default.
        if (node.Type == type)
            return;
        node.Type = type;
        // The old payload belongs to the old kind, so its settings are replaced. The id stays,
        // even though AddNode would choose one from another range, and so do the channels.
        node.Data = DefaultPayload(type);
    });
}

void EditorModel::SetNodePosition(int32_t id, glm::vec3 position) {
    Edit([id, position](LevelRecord& record) {
        NodeIn(record, id).Position = SerializedVector3::ToSerializedVector3(position);
    });
}

void EditorModel::SetNodeRotation(int32_t id, glm::vec3 degrees) {
    using Engine::Transform;
    // Wrapped before the edit, so Edit compares the angles as they are stored, and one that wraps
    // to the present value is no undo step.
    const glm::vec3 wrapped{Transform::WrapDegrees(degrees.x), Transform::WrapDegrees(degrees.y),
                            Transform::WrapDegrees(degrees.z)};
    Edit([id, wrapped](LevelRecord& record) {
        NodeIn(record, id).Rotation = SerializedVector3::ToSerializedVector3(wrapped);
    });
}

void EditorModel::SetFlowerColor(int32_t id, FlowerColor color) {
    Edit([id, color](LevelRecord& record) {
        EditFlower(record, id, [color](auto& flower) { flower.Color = color; });
    });
}

void EditorModel::SetFlowerClosed(int32_t id, bool closed) {
    Edit([id, closed](LevelRecord& record) {
        EditFlower(record, id, [closed](auto& flower) { flower.IsClosed = closed; });
    });
}

void EditorModel::InsertTunnelEntry(int32_t id, size_t index, FlowerColor color) {
    Edit([=](LevelRecord& record) {
        EditQueue(record, id, [=](auto& queue) {
            // An index equal to the size is allowed and appends: a queue of three takes places 0
            // to 3.
            if (index > queue.size())
                throw std::out_of_range("Tunnel " + std::to_string(id) + " has no place " +
                                        std::to_string(index));
            queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(index), color);
        });
    });
}

void EditorModel::RemoveTunnelEntry(int32_t id, size_t index) {
    Edit([=](LevelRecord& record) {
        EditQueue(record, id, [=](auto& queue) {
            RequireEntry(queue, index, id);
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(index));
        });
    });
}

void EditorModel::SetTunnelEntry(int32_t id, size_t index, FlowerColor color) {
    Edit([=](LevelRecord& record) {
        EditQueue(record, id, [=](auto& queue) {
            RequireEntry(queue, index, id);
            queue[index] = color;
        });
    });
}

void EditorModel::MoveTunnelEntry(int32_t id, size_t from, size_t to) {
    Edit([=](LevelRecord& record) {
        EditQueue(record, id, [=](auto& queue) {
            // Both places are checked against the full queue before anything is erased.
            RequireEntry(queue, from, id);
            RequireEntry(queue, to, id);
            const LevelEditor::FlowerColor moved = queue[from];
            // The target is the entry's place in the finished queue. Moving 0 to 2 in A, B, C, D
            // leaves B, C, D after the erase and gives B, C, A, D. The erase shortens the queue by
            // one, so the last valid target becomes its end, where an insert is still allowed.
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(from));
            queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(to), moved);
        });
    });
}

void EditorModel::Connect(int32_t id1, int32_t id2) {
    Edit([id1, id2](LevelRecord& record) {
        // Both lookups serve only to throw for a missing node, so no channel is stored with an end
        // that does not exist.
        NodeIn(record, id1);
        NodeIn(record, id2);
        if (id1 == id2)
            throw std::invalid_argument(NodeText(id1) + " cannot be joined to itself");
        if (AreJoinedIn(ConnectionsIn(record), id1, id2))
            throw std::invalid_argument("Nodes " + std::to_string(id1) + " and " + std::to_string(id2) +
                                        " are joined already");
        ConnectionsIn(record).push_back({id1, id2});
    });
}

void EditorModel::Disconnect(int32_t id1, int32_t id2) {
    Edit([id1, id2](LevelRecord& record) {
        // Removes every channel between the two, whichever way it is stored, should a loaded
        // record hold duplicates. Removing none is an error, not a silent success.
        if (std::erase_if(ConnectionsIn(record),
                          [=](const ConnectionData& channel) { return Joins(channel, id1, id2); }) == 0)
            throw std::out_of_range("No channel joins nodes " + std::to_string(id1) + " and " +
                                    std::to_string(id2));
    });
}

void EditorModel::SetDrawCount(int candidate, int32_t count) {
    if (candidate < 0 || candidate >= DRAW_CANDIDATES)
        throw std::out_of_range("No draw candidate " + std::to_string(candidate));
    if (count < 0)
        throw std::invalid_argument("A draw count is never below 0");
    // The index needs no further check against the row itself, because Normalised has made it at
    // least DRAW_CANDIDATES long.
    Edit([=](LevelRecord& record) {
        (*record.custom_level_properties.RandomFlowerColorData)[static_cast<size_t>(candidate)] = count;
    });
}

void EditorModel::SetMove(int32_t move) {
    if (move < 0)
        throw std::invalid_argument("A move limit is never below 0");
    Edit([move](LevelRecord& record) { record.custom_level_properties.Move = move; });
}

void EditorModel::SetTime(int32_t time) {
    if (time < 0)
        throw std::invalid_argument("A time limit is never below 0");
    Edit([time](LevelRecord& record) { record.custom_level_properties.Time = time; });
}

// Edit works the same during a gesture: each change is applied, shown and checked at once. Only
// the grouping of undo steps is left to _history.
void EditorModel::BeginGesture() {
    _history.BeginGesture();
}

void EditorModel::EndGesture() {
    _history.EndGesture();
}

// Where the point shows no board, nothing is added and no undo step is made; otherwise the new
// node's id comes back, for the caller to select or drag.
std::optional<int32_t> EditorModel::PlaceNodeAt(NodeType type, glm::vec2 screenPoint) {
    const std::optional<glm::vec3> point = _placement.BoardPointAt(screenPoint);
    if (!point)
        return std::nullopt;
    return AddNode(type, *point);
}

bool EditorModel::MoveNodeTo(int32_t id, glm::vec2 screenPoint) {
    // Checked first, so an unknown id always throws and false means only that the point shows no
    // board.
    if (!FindNode(id))
        throw std::out_of_range("No node " + std::to_string(id) + " in the stage");
    const std::optional<glm::vec3> point = _placement.BoardPointAt(screenPoint);
    if (!point)
        return false;
    SetNodePosition(id, *point);
    return true;
}

void EditorModel::Undo() {
    if (!CanUndo())
        return;
    // History replaces _record in place, bypassing Edit, so Changed has to be called here for the
    // scene and the check to follow.
    _history.Undo(_record);
    Changed();
}

void EditorModel::Redo() {
    if (!CanRedo())
        return;
    _history.Redo(_record);
    Changed();
}

void EditorModel::Save() {
    LevelEditor::GameController* scene = Scene();
    if (!scene)
        throw std::logic_error("Saving goes through the edit scene's controller, and none is attached");
    // The controller writes what it holds, so it is loaded with the current record and the level
    // and stage numbers first.
    RebuildScene();
    scene->SaveLevel();
    // Set only after SaveLevel returns, so a save that throws does not count the record as saved.
    _savedRecord = _record;
}

void EditorModel::SetStageCount(int32_t level, int32_t count) {
    _levels.SetStageCount(level, count);
    // The table never names a stage without a file: the stages it gains start empty.
    for (int32_t stage = 1; stage <= count; ++stage)
        if (!std::filesystem::exists(LevelHelper::GetStageFilePath(level, stage)))
            LevelEditor::GameController::SaveLevelData(level, stage, EmptyRecord(level));
    _levels.Save();
}

void EditorModel::SetLoopStart(int32_t level) {
    _levels.SetLoopStart(level);
    _levels.Save();
}

void EditorModel::NewLevel() {
    // Works on a copy of the table that replaces _levels only once the stage file and the table
    // are written, so a failure on the way leaves the table in memory unchanged.
    LevelsTable levels = _levels;
    const int32_t level = levels.AppendLevel();
    LevelEditor::GameController::SaveLevelData(level, 1, EmptyRecord(level));
    levels.Save();
    _levels = std::move(levels);
    OpenRecord(level, 1, EmptyRecord(level));
}

void EditorModel::NewStage() {
    const int32_t stage = _levels.StageCount(_level) + 1;
    SetStageCount(_level, stage);
    OpenRecord(_level, stage, EmptyRecord(_level));
}

void EditorModel::DuplicateStage() {
    const int32_t stage = _levels.StageCount(_level) + 1;
    // Copies the record as it stands in the editor, unsaved edits included. The original stage's
    // file is not written.
    LevelRecord copy = _record;
    copy.Index = _level;
    // Must come before SetStageCount, which would find no file for the new stage and write an
    // empty one.
    LevelEditor::GameController::SaveLevelData(_level, stage, copy);
    SetStageCount(_level, stage);
    OpenRecord(_level, stage, std::move(copy));
}

void EditorModel::DeleteStage() {
    // Both refusals come before the first file is touched.
    const int32_t count = _levels.StageCount(_level);
    if (count <= 1)
        throw std::invalid_argument("A level's only stage cannot be deleted");
    if (_stage > count)
        throw std::out_of_range("The levels table gives level " + std::to_string(_level) + " no stage " +
                                std::to_string(_stage));
    std::filesystem::remove(LevelHelper::GetStageFilePath(_level, _stage));
    // Goes upwards so that each name is vacated before the next file takes it: deleting stage 3 of
    // 5 renames 4 to 3, then 5 to 4, and the numbers stay without a gap.
    for (int32_t later = _stage + 1; later <= count; ++later)
        std::filesystem::rename(LevelHelper::GetStageFilePath(_level, later),
                                LevelHelper::GetStageFilePath(_level, later - 1));
    _levels.SetStageCount(_level, count - 1);
    _levels.Save();
    // Opens the stage before the deleted one. Deleting the first opens the new stage 1, which was
    // stage 2.
    OpenStage(_level, std::max(_stage - 1, 1));
}

CheckReport EditorModel::LatestCheck() const {
    return _check.Latest();
}

// The single route for setters. The change may throw at any point and must work only on the record
// it is handed, since writing to _record directly would escape both the comparison and the
// history.
template <typename Change>
void EditorModel::Edit(Change&& change) {
    // On a copy, so an edit that throws part way changes nothing; one that changes nothing is no step.
    LevelRecord edited = _record;
    change(edited);
    if (edited == _record)
        return;
    // The old record is handed to the history before the move below overwrites it.
    _history.Record(_record);
    _record = std::move(edited);
    Changed();
}

// Call this after _record has its new value, since both steps read it from there.
void EditorModel::Changed() {
    RebuildScene();
    _check.Request(_record);
}

void EditorModel::RebuildScene() {
    LevelEditor::GameController* scene = Scene();
    // Having no scene is not an error: the record can be edited and checked without one, and
    // AttachScene loads it later.
    if (!scene)
        return;
    scene->LevelIndex = _level;
    scene->StageIndex = _stage;
    scene->LoadLevelRecord(_record);
}

void EditorModel::OpenRecord(int32_t level, int32_t stage, LevelRecord record) {
    // The numbers are set before Changed, because RebuildScene passes them to the controller along
    // with the record.
    _level = level;
    _stage = stage;
    _record = Normalised(std::move(record));
    // Taken after Normalised, so the lists and zeros it fills in do not look like unsaved edits.
    _savedRecord = _record;
    // A gesture still open belongs to the stage being left, so it is closed before its steps are
    // cleared and cannot run on into the new one.
    _history.EndGesture();
    _history.Clear();
    Changed();
}

} // namespace App::Editor
