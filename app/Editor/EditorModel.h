#pragma once

#include "LevelEditor/ConnectionData.h"
#include "LevelEditor/FlowerColor.h"
#include "LevelEditor/FlowerNodeData.h"
#include "LevelEditor/GameController.h"
#include "LevelEditor/NodeData.h"
#include "LevelEditor/NodeType.h"
#include "app/Editor/BoardPlacement.h"
#include "app/Editor/CheckReport.h"
#include "app/Editor/LevelsTable.h"
#include "app/Editor/LiveCheck.h"
#include "app/Editor/StageHistory.h"
#include "engine/Core/Object.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace App::Editor {

// The level editor without its window: the stage being edited as the stage file's record, every edit an
// undoable step on it, the levels table, saving, and the live check. The play scene's controller, when one
// is attached, is rebuilt from the record after every edit through its own editor load path, so the board
// shows what the game will load; the record stays with the model when the scene goes (a play-test), and the
// next scene's controller is attached to it again.
//
// Every edit checks its arguments first and throws std::invalid_argument (std::out_of_range for an id or
// index that is not there) without changing anything. Stage and table operations that touch files throw
// what the file system throws.
class EditorModel {
public:
    using LevelRecord = LevelEditor::GameController::LevelRecord;
    using NodeType = LevelEditor::NodeType;
    using FlowerColor = LevelEditor::FlowerColor;

    // Opens stage 1 of level 1 when the levels table has one, else a new empty stage of level 1.
    EditorModel();
    // Stops the live check's worker.
    ~EditorModel();
    EditorModel(const EditorModel&) = delete;
    EditorModel& operator=(const EditorModel&) = delete;

    // --- The scene
    // The edit scene's controller (the game not playing): it is set to the model's level and stage and
    // rebuilt from the record; from now on every edit rebuilds it.
    void AttachScene(LevelEditor::GameController& controller);
    // Null when no scene is attached or it is gone.
    LevelEditor::GameController* Scene() const;

    // --- The stage being edited
    int32_t Level() const { return _level; }
    int32_t Stage() const { return _stage; }
    // Reads the stage file of level, stage (as the game reads it: the resources) and starts a fresh history.
    // Unsaved edits are dropped: the view asks first. Throws std::runtime_error for a stage without a file.
    void OpenStage(int32_t level, int32_t stage);
    const LevelRecord& Record() const { return _record; }
    // In the record's order (the order of the file and of the draws).
    const std::vector<LevelEditor::NodeData>& Nodes() const;
    const std::vector<LevelEditor::ConnectionData>& Connections() const;
    // Whether a channel joins the two nodes, whichever way round it was drawn.
    bool AreJoined(int32_t id1, int32_t id2) const;
    // Null for an id that is not a node.
    const LevelEditor::NodeData* FindNode(int32_t id) const;
    // Throw std::out_of_range for an id that is not a flower (a tunnel).
    LevelEditor::FlowerNodeData FlowerOf(int32_t id) const;
    std::vector<FlowerColor> TunnelQueueOf(int32_t id) const;
    // Entry c: how many open entries may draw colour c; always DRAW_CANDIDATES entries.
    const std::vector<int32_t>& DrawCounts() const;
    int32_t Move() const;
    int32_t Time() const;

    // --- Edits (each one undoable step)
    // The first free id of the kind; returns it. Flowers start as colour 1 without a box, tunnels empty.
    int32_t AddNode(NodeType type, glm::vec3 position);
    // The node and every channel touching it.
    void RemoveNode(int32_t id);
    // Renames the node, its channels with it; the new id must be free and not -1.
    void SetNodeId(int32_t id, int32_t newId);
    // The node keeps its id, place and channels; its payload becomes the new kind's default.
    void SetNodeType(int32_t id, NodeType type);
    void SetNodePosition(int32_t id, glm::vec3 position);
    // Euler degrees; each angle is kept in [0, 360).
    void SetNodeRotation(int32_t id, glm::vec3 degrees);
    // FlowerColor::None: drawn at stage start ("random").
    void SetFlowerColor(int32_t id, FlowerColor color);
    // The flower sits in a box that breaks when it opens.
    void SetFlowerClosed(int32_t id, bool closed);
    // index == the queue's size appends.
    void InsertTunnelEntry(int32_t id, size_t index, FlowerColor color);
    void RemoveTunnelEntry(int32_t id, size_t index);
    void SetTunnelEntry(int32_t id, size_t index, FlowerColor color);
    // The entry at from ends at to; the others keep their order.
    void MoveTunnelEntry(int32_t id, size_t from, size_t to);
    // A channel from id1 to id2; neither order may be present already, and a node joins no channel to itself.
    void Connect(int32_t id1, int32_t id2);
    // The channel joining the two, in whichever order it was made.
    void Disconnect(int32_t id1, int32_t id2);
    // candidate in [0, DRAW_CANDIDATES), count >= 0.
    void SetDrawCount(int candidate, int32_t count);
    void SetMove(int32_t move);
    void SetTime(int32_t time);

    // --- One step for many edits (a mouse drag, a slider held down)
    // Every edit until EndGesture undoes as one step. Gestures do not nest.
    void BeginGesture();
    void EndGesture();
    bool InGesture() const { return _history.InGesture(); }

    // --- Placing by a screen point (pixels, origin bottom-left, y up)
    BoardPlacement& Placement() { return _placement; }
    const BoardPlacement& Placement() const { return _placement; }
    // Places a node of the kind where the point shows the board; none (and no edit) when the point shows no
    // board or no camera is live.
    std::optional<int32_t> PlaceNodeAt(NodeType type, glm::vec2 screenPoint);
    // Moves the node to where the point shows the board; false (and no edit) when it shows none.
    bool MoveNodeTo(int32_t id, glm::vec2 screenPoint);

    // --- History
    bool CanUndo() const { return _history.CanUndo(); }
    bool CanRedo() const { return _history.CanRedo(); }
    void Undo();
    void Redo();
    // The record differs from what was last loaded or saved.
    bool IsDirty() const { return _record != _savedRecord; }

    // --- Saving
    // Writes the stage through the attached controller's SaveLevel to the stage's file under the project
    // folder (atomically). Throws std::logic_error without a live scene.
    void Save();

    // --- The levels table
    const LevelsTable& Levels() const { return _levels; }
    // Written to the project at once (not undoable).
    void SetStageCount(int32_t level, int32_t count);
    void SetLoopStart(int32_t level);
    // A level of one new empty stage after the last, opened.
    void NewLevel();
    // A new empty stage after the level's last, opened.
    void NewStage();
    // A copy of the stage as it is now (edits included) after the level's last stage, opened.
    void DuplicateStage();
    // Removes the stage's file; the level's later stages move down one; the stage before it (or the new
    // first) is opened. A level's only stage cannot be deleted.
    void DeleteStage();

    // --- The live check
    // The latest report: its problems are those of the current record; its solver part may still be pending.
    CheckReport LatestCheck() const;

private:
    // Records the step, applies the change to a copy of the record, then the scene and the check follow.
    template <typename Change>
    void Edit(Change&& change);
    // After the record changed by any route: the scene and the check follow.
    void Changed();
    void RebuildScene();
    // A fresh history on a record as it was read or written.
    void OpenRecord(int32_t level, int32_t stage, LevelRecord record);

    int32_t _level = 1;
    int32_t _stage = 1;
    LevelRecord _record;
    LevelRecord _savedRecord;
    StageHistory _history;
    BoardPlacement _placement;
    LevelsTable _levels;
    Engine::Ref<LevelEditor::GameController> _scene;
    LiveCheck _check;
};

} // namespace App::Editor
