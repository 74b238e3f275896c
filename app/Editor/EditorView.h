#pragma once

#include "LevelEditor/NodeType.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace App::Editor {

// What a press on the board does.
enum class BoardTool {
    // Picks the node or channel under the pointer; a node held down follows the pointer.
    Select,
    // Places PlacingKind() where the board is pressed; a press on a node picks and drags it as Select does.
    Place,
    // A press on a node joins it to the node picked before; a press on a channel removes the channel.
    Connect,
};

// The level editor's board side as its panels see it: what is picked on the board, what a press there
// does, and the way into play-test. Picks name nodes by id, so they survive the edits and the play-tests
// that rebuild the board; the editor drops a pick whose node or channel an edit took away.
class EditorView {
public:
    // A channel as the stage keeps it: (Id1, Id2).
    using ChannelKey = std::pair<int32_t, int32_t>;

    // The node outlined on the board; none when nothing, or a channel, is picked.
    std::optional<int32_t> SelectedNode() const { return _selectedNode; }
    // The channel picked on the board; none when nothing, or a node, is picked.
    std::optional<ChannelKey> SelectedChannel() const { return _selectedChannel; }
    // One pick at a time: picking a node drops a picked channel, and the other way round.
    void SelectNode(int32_t id) {
        _selectedNode = id;
        _selectedChannel.reset();
    }
    void SelectChannel(ChannelKey channel) {
        _selectedChannel = channel;
        _selectedNode.reset();
    }
    void ClearSelection() {
        _selectedNode.reset();
        _selectedChannel.reset();
    }

    BoardTool Tool() const { return _tool; }
    void SetTool(BoardTool tool) { _tool = tool; }
    // The kind BoardTool::Place puts down.
    LevelEditor::NodeType PlacingKind() const { return _placingKind; }
    // Chooses the kind and the Place tool, as a press on the palette does.
    void ChoosePlacingKind(LevelEditor::NodeType kind) {
        _placingKind = kind;
        _tool = BoardTool::Place;
    }

    // Plays the edited stage, saved or not, from the next frame on, as F5 does; Escape comes back to the
    // edit with the picks and the undo history as they were.
    void StartPlayTest() { _playTestAsked = true; }
    bool IsPlayTesting() const { return _playTesting; }

    // The window was closed while the edit had unsaved changes: the program waits for the panels to ask
    // the designer, who then ends it (the changes are lost) or goes on editing.
    bool IsQuitAsked() const { return _quitAsked; }
    void ConfirmQuit();
    void CancelQuit() { _quitAsked = false; }

private:
    friend class EditorRun;

    std::optional<int32_t> _selectedNode;
    std::optional<ChannelKey> _selectedChannel;
    BoardTool _tool = BoardTool::Select;
    LevelEditor::NodeType _placingKind = LevelEditor::NodeType::Flower;
    bool _playTestAsked = false;
    bool _playTesting = false;
    bool _quitAsked = false;
};

} // namespace App::Editor
