#include "app/Editor/EditorRun.h"

#include "app/Editor/SelectionOutline.h"

#include "LevelEditor/GameController.h"
#include "engine/Core/FrameActivity.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/SceneManager.h"
#include "engine/Debug/DebugPanel.h"
#include "engine/Physics/Camera.h"
#include "engine/Platform/Window.h"
#include "engine/Storage/Application.h"

#include <imgui.h>

#include <algorithm>
#include <utility>

namespace App::Editor {
namespace {

bool IsKeyDown(const SDL_Event& event, SDL_Keycode key) {
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == key && event.key.repeat == 0;
}

bool IsKey(const SDL_Event& event, SDL_Keycode key) {
    return (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.sym == key;
}

// In edit mode the controller is no game's single instance, so it is found by its kind.
LevelEditor::GameController* EditSceneController() {
    return Engine::FindFirstObjectOfType<LevelEditor::GameController>();
}

} // namespace

EditorRun::EditorRun(Engine::Window& window, Engine::DebugPanel& panel, int32_t level)
    : _panel(panel), _panels(_model, _view,
                             [&window](const std::string& title) {
                                 SDL_SetWindowTitle(window.GetSdlWindow(), title.c_str());
                             }),
      _sceneLoaded(
          Engine::SceneManager::SceneLoaded().Subscribe([this](Engine::Scene&) { OnSceneLoaded(); })) {
    _model.OpenStage(level, 1);
    OnSceneLoaded();
    _panel.SetTool(
        {.frame = [this] { Frame(); }, .observe = [this](const SDL_Event& event) { return Observe(event); }});
}

EditorRun::~EditorRun() {
    _panel.SetTool({});
    Engine::SceneManager::SceneLoaded().Unsubscribe(_sceneLoaded);
}

void EditorRun::Frame() {
    // 1. Play-test starts or ends before anything acts on a scene that is about to go.
    if (SwitchPlayTest() || _view._playTesting)
        return;
    // 2. An editor at work keeps the frames coming, so its windows answer at once.
    Engine::FrameActivity::ReportChange();
    // 3. The board takes the pointer ImGui does not want (as last frame's windows stand), so the panels
    //    show a press's pick in the frame it was made.
    _board.Frame(_model, _view, ImGui::GetIO().WantCaptureMouse);
    // 4. The panels: edits, picks, the questions, and the way into play-test.
    _panels.Frame();
    // 5. The picks follow the edits, and are drawn over the board.
    DropGonePicks();
    const LevelEditor::GameController* board = _model.Scene();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (board && camera)
        SelectionOutline::Draw(_view, *board, *camera);
}

bool EditorRun::Observe(const SDL_Event& event) {
    if (IsKeyDown(event, SDLK_F5) && !_view._playTesting)
        _view.StartPlayTest();
    if (IsKeyDown(event, SDLK_ESCAPE) && _view._playTesting)
        _leavePlayTestAsked = true;
    // The window's close comes as a close of the window, then a quit; a quit alone is the system's (a
    // signal from the terminal), which ends the program as it always does.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
        _windowClosing = true;
    if (event.type == SDL_QUIT && std::exchange(_windowClosing, false) && _model.IsDirty()) {
        // The board comes back first, so the panels can ask.
        _leavePlayTestAsked = _view._playTesting;
        _view._quitAsked = true;
        return true;
    }
    // Escape has no meaning for the board in edit mode, and in play-test it is the way back.
    return IsKey(event, SDLK_F5) || IsKey(event, SDLK_ESCAPE);
}

bool EditorRun::SwitchPlayTest() {
    if (_view._playTestAsked && !_view._playTesting) {
        _view._playTestAsked = false;
        _board.EndDrag(_model);
        _playTest.Start(_model.Level(), _model.Stage(), _model.Record().ToJson());
        _view._playTesting = true;
        return true;
    }
    _view._playTestAsked = false;
    if (_leavePlayTestAsked && _view._playTesting) {
        _leavePlayTestAsked = false;
        _playTest.Stop();
        _view._playTesting = false;
        return true;
    }
    _leavePlayTestAsked = false;
    return false;
}

void EditorRun::OnSceneLoaded() {
    if (Engine::Application::IsPlaying())
        return;
    if (LevelEditor::GameController* controller = EditSceneController())
        _model.AttachScene(*controller);
}

void EditorRun::DropGonePicks() {
    if (const std::optional<int32_t> node = _view.SelectedNode(); node && !_model.FindNode(*node))
        _view.ClearSelection();
    const std::optional<EditorView::ChannelKey> channel = _view.SelectedChannel();
    if (channel && std::none_of(_model.Connections().begin(), _model.Connections().end(),
                                [&](const LevelEditor::ConnectionData& joined) {
                                    return joined.Id1 == channel->first && joined.Id2 == channel->second;
                                }))
        _view.ClearSelection();
}

} // namespace App::Editor
