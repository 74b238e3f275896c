#pragma once

#include "app/Editor/BoardInput.h"
#include "app/Editor/EditorModel.h"
#include "app/Editor/EditorPanels.h"
#include "app/Editor/EditorView.h"
#include "app/Editor/PlayTest.h"
#include "engine/Core/Event.h"

#include <SDL2/SDL_events.h>

#include <cstdint>

namespace Engine {
class DebugPanel;
class Window;
} // namespace Engine

namespace App::Editor {

// The level editor in the game's window: the play scene in edit mode under the editor's ImGui windows, the
// designer's presses on the board, and play-tests of the edited stage in the same window. Its whole frame
// is Frame(), in order.
class EditorRun {
public:
    // The play scene must have loaded in edit mode (the game not playing); stage 1 of level is opened on
    // it. Runs in the panel's ImGui frame until destroyed; the window and the panel must outlive it.
    EditorRun(Engine::Window& window, Engine::DebugPanel& panel, int32_t level);
    ~EditorRun();
    EditorRun(const EditorRun&) = delete;
    EditorRun& operator=(const EditorRun&) = delete;

    EditorModel& Model() { return _model; }
    EditorView& View() { return _view; }

    // The editor's frame, inside the ImGui frame of the engine frame's drawing step.
    void Frame();

private:
    // The window's events after ImGui's: F5, Escape and a window close with unsaved changes are the
    // editor's.
    bool Observe(const SDL_Event& event);
    // A play-test asked for starts, one asked to end ends; true when the scene changes this frame.
    bool SwitchPlayTest();
    // Each scene in edit mode is the model's board.
    void OnSceneLoaded();
    // Picks of what an edit (or an undo) took away are dropped.
    void DropGonePicks();

    Engine::DebugPanel& _panel;
    EditorModel _model;
    EditorView _view;
    EditorPanels _panels;
    BoardInput _board;
    PlayTest _playTest;
    bool _leavePlayTestAsked = false;
    // The window's close button was pressed; the quit that follows it is the designer's.
    bool _windowClosing = false;
    Engine::ListenerId _sceneLoaded;
};

} // namespace App::Editor
