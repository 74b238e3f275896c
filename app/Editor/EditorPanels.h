#pragma once

#include "app/Editor/CheckReport.h"
#include "app/Editor/LeavePrompt.h"
#include "app/Editor/PanelLayout.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ImFont;

namespace App::Editor {

class EditorModel;
class EditorView;

// The level editor's Dear ImGui windows over the board: the stage picker and the levels table, the tools
// (undo, redo, save, play, the palette of node kinds, snapping), the inspector of the picked node and of the
// stage, and the live check. Two fixed columns at the window's sides (PanelLayout) keep the middle for the
// board; the board acts only where ImGui does not want the mouse. Steps that would drop unsaved changes
// (another stage, leaving the editor, the window's close) ask first; so does deleting a stage.
class EditorPanels {
public:
    // The editor's text size in pixels: readable beside the board at 1280x1024.
    static constexpr float FONT_SIZE = 17.0f;
    // Sets the window's title.
    using TitleSetter = std::function<void(const std::string& title)>;

    // The ImGui context must be current and outside a frame. Adds the editor's font to its atlas (and
    // remakes the atlas's texture when a renderer backend has made one); model and view must outlive the
    // panels.
    EditorPanels(EditorModel& model, EditorView& view, TitleSetter setTitle);

    // One ImGui frame of the editor (between NewFrame and Render, the context current): every window, the
    // questions, and Ctrl+Z / Ctrl+Shift+Z / Ctrl+S while no text field has the keyboard. Errors of an edit
    // are shown in the tools window, never thrown.
    void Frame();

    // "Waterbloom editor - level 2, stage 1", with a "*" while the stage has unsaved changes.
    static std::string TitleFor(const EditorModel& model);
    // What a save of a stage with this check is warned of: a stage the solver finds not winnable for every
    // draw, or cannot take at all, is saved all the same. None while the solver is still at work.
    static std::optional<std::string> SaveWarning(const CheckReport& report);
    // The question waiting for the designer, if any.
    const LeavePrompt& Prompt() const { return _prompt; }

private:
    void FollowShortcuts();
    void FollowQuit();
    void FollowTitle();

    void DrawStages();
    void DrawStageButtons();
    void DrawLevelsTable();
    void DrawLevel(int32_t level);
    void DrawTools();
    void DrawHistoryButtons();
    void DrawPalette();
    void DrawPickedChannel();
    void DrawInspector();
    void DrawNode(int32_t id);
    void DrawFlower(int32_t id);
    void DrawTunnel(int32_t id);
    void DrawNodeChannels(int32_t id);
    void DrawStageValues();
    void DrawCheck();

    void DrawLeaveQuestion();
    void DrawDeleteQuestion();

    enum class Tone { Plain, Warning, Error };

    // Runs leave through the question when the edit has unsaved changes.
    void Leave(std::string step, std::function<void()> leave, std::function<void()> stay = {});
    // Another stage through open, asking first about unsaved changes of this one.
    void SwitchStage(std::string step, std::function<void()> open);
    // Another stage is open: nothing stays picked, and the stage files are looked at again.
    void Opened();
    // False when the save failed. A stage the live check finds not winnable is saved, with a warning.
    bool Save();
    // Runs an edit; its error becomes the status line, which a later success clears.
    bool Try(const std::function<void()>& edit);
    void SetStatus(Tone tone, std::string text);
    // Which stages of each level have a file in the project, as of the last look.
    void LookAtStageFiles();
    // A gesture follows the last drawn field: begun when it is taken, ended when it is let go, so a drag or a
    // typed number undoes as one step.
    void FollowGesture();

    EditorModel& _model;
    EditorView& _view;
    TitleSetter _setTitle;
    ImFont* _font = nullptr;
    // This frame's places of the windows.
    PanelLayout _layout;
    LeavePrompt _prompt;
    bool _deleteAsked = false;
    // The panels began the model's gesture (the board may begin its own).
    bool _inGesture = false;
    std::string _title;
    std::string _status;
    Tone _statusTone = Tone::Plain;
    // [level - 1][stage - 1]: the stage's file is in the project; past the table's count when files are.
    std::vector<std::vector<bool>> _stageFiles;
};

} // namespace App::Editor
