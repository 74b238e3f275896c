/*
 * Draws the editor's ImGui windows anew each frame and turns what the user does in them into edits
 * on EditorModel and choices on EditorView. The widgets are filled from the model, a changed value
 * goes back through Try, and a refused edit becomes the status text instead of an exception
 * leaving Frame. Steps that replace the open stage or quit go through Leave and its prompt, whose
 * answer may come many frames later. Fields that change continuously are followed by
 * FollowGesture, which shares _inGesture with Frame so that a whole drag or typed number undoes as
 * one step. _stageFiles is a cached picture of the disk and has to be refreshed by
 * LookAtStageFiles after whatever adds, removes or recounts stages.
 */
#include "app/Editor/EditorPanels.h"

#include "app/Editor/EditorModel.h"
#include "app/Editor/EditorView.h"

#include "Modules/Utility/LevelSystem/LevelHelper.h"

#include <SDL2/SDL_scancode.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <utility>

namespace App::Editor {
namespace {

using LevelEditor::FlowerColor;
using LevelEditor::NodeType;
using Modules::Utility::LevelSystem::LevelHelper;

// The game's own UI font (DejaVu Sans), whose engine header is not for outside the engine's renderer.
constexpr const char* FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Frame takes the windows' places from PanelLayout, so moving and resizing by hand are switched
// off.
constexpr ImGuiWindowFlags FIXED_WINDOW =
    ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
// Both the popup's title and its ImGui id: IsPopupOpen, OpenPopup and BeginPopupModal have to be
// given the same string at the same id level to mean the same popup.
constexpr const char* LEAVE_QUESTION = "Unsaved changes";
constexpr const char* DELETE_QUESTION = "Delete stage";
// Change per pixel of mouse travel: dragging 100 pixels moves a node by 1 unit, and at the speed
// below turns it by 100 degrees.
constexpr float POSITION_DRAG_SPEED = 0.01f;
constexpr float ROTATION_DRAG_SPEED = 1.0f;
constexpr float GRID_STEP_DRAG_SPEED = 0.01f;
constexpr float GRID_STEP_MIN = 0.01f;
constexpr float GRID_STEP_MAX = 10.0f;
// In font sizes, so the combo's width grows with the font.
constexpr float COLOUR_FIELD_WIDTH_IN_LINES = 7.0f;
constexpr int DRAW_COUNT_COLUMNS = 2;
// The number of the last colour. It serves as the end of ColourCombo's loop, which counts up from
// 0 (Random) and so needs the colours numbered without gaps.
constexpr int32_t COLOUR_COUNT = static_cast<int32_t>(FlowerColor::Color12);

const ImVec4 WARNING_COLOUR{0.95f, 0.75f, 0.30f, 1.0f};
const ImVec4 ERROR_COLOUR{1.0f, 0.45f, 0.45f, 1.0f};
const ImVec4 GOOD_COLOUR{0.45f, 0.85f, 0.45f, 1.0f};

// A node type with its label, shared by the palette's buttons and the inspector's Kind combo. The
// name is a bare pointer, so it has to outlive the table, as a literal does.
struct Kind {
    NodeType type;
    const char* name;
};

// The palette's order: what a stage is built from first.
constexpr std::array<Kind, 4> KINDS{{
    {NodeType::Start, "Start"},
    {NodeType::Flower, "Flower"},
    {NodeType::Tunnel, "Tunnel"},
    {NodeType::Dummy, "Junction"},
}};

const char* KindName(NodeType type) {
    const auto found =
        std::find_if(KINDS.begin(), KINDS.end(), [type](const Kind& kind) { return kind.type == type; });
    // A type that KINDS does not list still gets a printable label, as ImGui needs a real string
    // here.
    return found == KINDS.end() ? "?" : found->name;
}

// "Random" for None: the colour is drawn at stage start.
std::string ColourName(int32_t colour) {
    if (colour == static_cast<int32_t>(FlowerColor::None))
        return "Random";
    return "Colour " + std::to_string(colour);
}

// A combo of Random and the twelve colours; true when another was chosen.
bool ColourCombo(const char* label, FlowerColor& colour) {
    const int32_t current = static_cast<int32_t>(colour);
    // Tall enough for every colour, so Random at the top never needs a scroll.
    if (!ImGui::BeginCombo(label, ColourName(current).c_str(), ImGuiComboFlags_HeightLargest))
        return false;
    bool chosen = false;
    for (int32_t candidate = 0; candidate <= COLOUR_COUNT; ++candidate) {
        const bool selected = candidate == current;
        // Clicking the colour already set closes the combo but does not count as a choice, so
        // callers record no undo step that changes nothing.
        if (ImGui::Selectable(ColourName(candidate).c_str(), selected) && !selected) {
            colour = static_cast<FlowerColor>(candidate);
            chosen = true;
        }
        if (selected)
            ImGui::SetItemDefaultFocus();
    }
    // Due only because BeginCombo returned true; the early return above must not reach it.
    ImGui::EndCombo();
    return chosen;
}

void TextInTone(const ImVec4& colour, const std::string& text) {
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    // The text goes in as an argument, not as the format, so a percent sign in an exception's
    // message or a problem's text is printed as it stands.
    ImGui::TextWrapped("%s", text.c_str());
    ImGui::PopStyleColor();
}

void Heading(const char* text) {
    ImGui::Spacing();
    ImGui::TextDisabled("%s", text);
    ImGui::Separator();
}

// Places the next window at rect for this frame, whatever the window's size became.
void PlaceNextWindow(const PanelLayout::Rect& rect) {
    // ImGui applies both settings to the next Begin, so this has to be called right before the
    // window it is meant for.
    ImGui::SetNextWindowPos(ImVec2(rect.min.x, rect.min.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(rect.size.x, rect.size.y), ImGuiCond_Always);
}

// Half the row each, side by side.
float HalfRowWidth() {
    // With 208 pixels free and a spacing of 8, each half is (208 - 8) / 2 = 100. Ask before the
    // first item of the row is drawn, while the whole row is still free.
    return (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2.0f;
}

std::string StageName(int32_t level, int32_t stage) {
    return "stage " + std::to_string(level) + "-" + std::to_string(stage);
}

// Node ids with their drawn colours: node 12 with colour 3 and node 15 with colour 1 give "12:
// Colour 3, 15: Colour 1".
std::string DrawText(const DrawVerdict& draw) {
    std::string text;
    for (const DrawnColour& drawn : draw.colours) {
        if (!text.empty())
            text += ", ";
        text += std::to_string(drawn.nodeId);
        text += ": ";
        text += ColourName(drawn.colour);
    }
    return text.empty() ? "no open colours" : text;
}

const char* VerdictText(Solver::Verdict verdict) {
    switch (verdict) {
    case Solver::Verdict::Solved:
        return "can be won";
    case Solver::Verdict::Unsolvable:
        return "cannot be won";
    case Solver::Verdict::Undecided:
        // Leaves the switch to share the return below with a value outside the enum. Without a
        // default label, compilers can warn when a new verdict is not handled.
        break;
    }
    return "undecided (the search ran out)";
}

void DrawSolverReport(const SolverReport& solver) {
    // With an error there is no verdict to show, so the figures below are left out.
    if (!solver.error.empty()) {
        TextInTone(ERROR_COLOUR, "The solver cannot take the stage: " + solver.error);
        return;
    }
    if (solver.winnableForEveryDraw)
        TextInTone(GOOD_COLOUR, "Winnable for every colour draw");
    else
        TextInTone(ERROR_COLOUR, "Not winnable for every colour draw");
    ImGui::Text("Draws tried: %d%s, won: %d", solver.drawsTried,
                solver.everyDrawTried ? " (all)" : " (capped)", solver.drawsWon);
    if (solver.shortestWinTaps)
        ImGui::Text("Shortest win: %zu taps", *solver.shortestWinTaps);
    else
        ImGui::TextUnformatted("Shortest win: none");
    if (!solver.hardestDraw)
        return;
    const DrawVerdict& hardest = *solver.hardestDraw;
    // The cast makes the argument match %llu whatever integer type the counter has.
    ImGui::TextWrapped("Hardest draw: %s, %llu taps tried", VerdictText(hardest.verdict),
                       static_cast<unsigned long long>(hardest.explored));
    ImGui::Indent();
    ImGui::TextWrapped("%s", DrawText(hardest).c_str());
    ImGui::Unindent();
}

} // namespace

// Needs a live ImGui context, as it adds a font to the shared atlas. The first font in the atlas
// is ImGui's default, so the default one is added before the editor's own, which Frame then pushes
// for the panels alone.
EditorPanels::EditorPanels(EditorModel& model, EditorView& view, TitleSetter setTitle)
    : _model(model), _view(view), _setTitle(std::move(setTitle)) {
    ImGuiIO& io = ImGui::GetIO();
    // The debug panel keeps ImGui's own font as the default.
    if (io.Fonts->Fonts.empty())
        io.Fonts->AddFontDefault();
    // The overload with an error code does not throw: a font that is missing or cannot be looked
    // up is simply not loaded, and Frame then draws with the default font.
    std::error_code error;
    if (std::filesystem::exists(FONT_PATH, error))
        _font = io.Fonts->AddFontFromFileTTF(FONT_PATH, FONT_SIZE);
    // A backend that has made the atlas's texture makes it again; one that has not makes it at its first
    // frame.
    if (_font && io.BackendRendererUserData && io.Fonts->TexID) {
        // The texture was built before the new font joined the atlas and has none of its glyphs,
        // so it is dropped first and then built again.
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    LookAtStageFiles();
}

// Level 2, stage 3 with unsaved edits gives "Waterbloom editor - level 2, stage 3 *".
std::string EditorPanels::TitleFor(const EditorModel& model) {
    std::string title = "Waterbloom editor - level ";
    title += std::to_string(model.Level());
    title += ", stage ";
    title += std::to_string(model.Stage());
    if (model.IsDirty())
        title += " *";
    return title;
}

// The order matters. Shortcuts run before the windows, so the panels already show the record after
// an undo; the questions come after the windows, so a button that asks one opens its popup in the
// same frame; the title comes last and takes in the frame's edits. Call it inside an ImGui frame.
void EditorPanels::Frame() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    _layout = PanelLayout::For(glm::vec2(display.x, display.y));
    if (_font)
        ImGui::PushFont(_font);
    FollowShortcuts();
    FollowQuit();
    DrawStages();
    DrawTools();
    DrawInspector();
    DrawCheck();
    DrawLeaveQuestion();
    DrawDeleteQuestion();
    // A field let go of while it was hidden (another node picked) still ends its step.
    if (_inGesture && !ImGui::IsAnyItemActive()) {
        _inGesture = false;
        _model.EndGesture();
    }
    FollowTitle();
    if (_font)
        ImGui::PopFont();
}

void EditorPanels::FollowShortcuts() {
    const ImGuiIO& io = ImGui::GetIO();
    // A text field keeps its own Ctrl+Z; a question or a drag on the board is not to be cut into.
    if (!io.KeyCtrl || io.WantTextInput || _prompt.IsAsking() || _deleteAsked || _model.InGesture())
        return;
    // The false turns key repeat off: holding Ctrl+Z undoes one step, not a run of them.
    if (ImGui::IsKeyPressed(SDL_SCANCODE_Z, false))
        Try([&] { io.KeyShift ? _model.Redo() : _model.Undo(); });
    else if (ImGui::IsKeyPressed(SDL_SCANCODE_S, false))
        Save();
}

void EditorPanels::FollowQuit() {
    // The quit request can stay up while the question is open, so IsAsking keeps it from being put
    // again each frame. The second callback tells the view that the user stayed.
    if (_view.IsQuitAsked() && !_prompt.IsAsking())
        Leave(
            "close the editor", [this] { _view.ConfirmQuit(); }, [this] { _view.CancelQuit(); });
}

// Compares with the last title handed out, so the setter is called on a change and not once a
// frame. The setter may be empty.
void EditorPanels::FollowTitle() {
    std::string title = TitleFor(_model);
    if (title == _title)
        return;
    _title = std::move(title);
    if (_setTitle)
        _setTitle(_title);
}

// --- Stages

void EditorPanels::DrawStages() {
    PlaceNextWindow(_layout.stages);
    if (ImGui::Begin("Stages", nullptr, FIXED_WINDOW)) {
        DrawStageButtons();
        DrawLevelsTable();
    }
    // ImGui wants End after Begin, and EndChild after BeginChild, even when they return false.
    // Combos, tables, tree nodes and popups are closed only when their Begin call returned true.
    ImGui::End();
}

void EditorPanels::DrawStageButtons() {
    const float half = HalfRowWidth();
    // New level and New stage open another stage in place of this one, so they go through
    // SwitchStage, which deals with unsaved edits first.
    if (ImGui::Button("New level", ImVec2(half, 0.0f)))
        SwitchStage("make a new level", [this] { _model.NewLevel(); });
    ImGui::SameLine();
    if (ImGui::Button("New stage", ImVec2(half, 0.0f)))
        SwitchStage("make a new stage", [this] { _model.NewStage(); });
    // The copy takes the edits along, so there is nothing to ask.
    if (ImGui::Button("Duplicate stage", ImVec2(half, 0.0f)) && Try([&] { _model.DuplicateStage(); }))
        Opened();
    ImGui::SameLine();
    ImGui::BeginDisabled(_model.Levels().StageCount(_model.Level()) <= 1);
    // Only raises the flag: DrawDeleteQuestion opens the popup later in the frame, outside this
    // window's id stack, where its BeginPopupModal looks for it.
    if (ImGui::Button("Delete stage", ImVec2(half, 0.0f)))
        _deleteAsked = true;
    ImGui::EndDisabled();
}

void EditorPanels::DrawLevelsTable() {
    Heading("Levels table");
    int32_t loopStart = _model.Levels().LoopStart();
    // The table is written to the project at once and cannot be undone, so typed digits wait for
    // Enter: typing 12 must not store 1 on the way.
    if (ImGui::InputInt("Loop start", &loopStart, 1, 1, ImGuiInputTextFlags_EnterReturnsTrue))
        Try([&] { _model.SetLoopStart(loopStart); });
    if (!ImGui::BeginChild("levels", ImVec2(0.0f, 0.0f), true)) {
        ImGui::EndChild();
        return;
    }
    // Every level of the table has its entry, and levels past it that have files follow.
    for (int32_t level = 1; level <= static_cast<int32_t>(_stageFiles.size()); ++level)
        DrawLevel(level);
    ImGui::EndChild();
}

void EditorPanels::DrawLevel(int32_t level) {
    // The tree nodes share the id "level" and the fields in them share labels; the level's number
    // keeps them apart. Both ways out of this method have to pop it.
    ImGui::PushID(level);
    const bool inTable = level <= _model.Levels().LevelCount();
    const bool current = level == _model.Level();
    // Once: the open level starts unfolded, but the user can fold it and it stays folded.
    if (current)
        ImGui::SetNextItemOpen(true, ImGuiCond_Once);
    std::string name = "Level " + std::to_string(level);
    if (!inTable)
        name += " (not in the table)";
    if (!ImGui::TreeNodeEx("level", current ? ImGuiTreeNodeFlags_Selected : 0, "%s", name.c_str())) {
        ImGui::PopID();
        return;
    }
    const int32_t counted = _model.Levels().StageCount(level);
    if (inTable) {
        int32_t count = counted;
        if (ImGui::InputInt("Stages", &count, 1, 1, ImGuiInputTextFlags_EnterReturnsTrue) &&
            Try([&] { _model.SetStageCount(level, count); }))
            LookAtStageFiles();
    }
    const std::vector<bool>& files = _stageFiles[static_cast<size_t>(level - 1)];
    // Rows cover both the count and the files found. With a count of 3 and files for stages 1, 2
    // and 4, there are four rows: 3 is marked as having no file and 4 as not in the table.
    const auto shown = std::max(counted, static_cast<int32_t>(files.size()));
    for (int32_t stage = 1; stage <= shown; ++stage) {
        const bool hasFile =
            stage <= static_cast<int32_t>(files.size()) && files[static_cast<size_t>(stage - 1)];
        std::string label = "Stage " + std::to_string(stage);
        if (!hasFile)
            label += " (no file)";
        else if (stage > counted)
            label += " (not in the table)";
        label += "##" + std::to_string(stage);
        const bool open = current && stage == _model.Stage();
        // A click on the stage already open does nothing, so it cannot drop edits by reading the
        // file again. A stage without a file can still be clicked: OpenStage throws, and Try shows
        // the reason.
        if (ImGui::Selectable(label.c_str(), open) && !open)
            SwitchStage("open " + StageName(level, stage),
                        [this, level, stage] { _model.OpenStage(level, stage); });
    }
    ImGui::TreePop();
    ImGui::PopID();
}

// --- Tools

void EditorPanels::DrawTools() {
    PlaceNextWindow(_layout.tools);
    if (ImGui::Begin("Tools", nullptr, FIXED_WINDOW)) {
        DrawHistoryButtons();
        DrawPalette();
        DrawPickedChannel();
    }
    ImGui::End();
}

void EditorPanels::DrawHistoryButtons() {
    ImGui::BeginDisabled(!_model.CanUndo());
    if (ImGui::Button("Undo"))
        Try([&] { _model.Undo(); });
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::BeginDisabled(!_model.CanRedo());
    if (ImGui::Button("Redo"))
        Try([&] { _model.Redo(); });
    ImGui::EndDisabled();
    ImGui::SameLine();
    if (ImGui::Button("Save"))
        Save();
    ImGui::SameLine();
    if (ImGui::Button("Play (F5)"))
        _view.StartPlayTest();
    ImGui::SameLine();
    // No stay step, unlike FollowQuit: the view has no pending request here that a Cancel would
    // have to take back.
    if (ImGui::Button("Quit"))
        Leave("leave the editor", [this] { _view.ConfirmQuit(); });
    // Drawn through TextInTone because ImGui's TextDisabled does not wrap, and the line may be
    // wider than the window.
    TextInTone(ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled),
               "Ctrl+Z undo, Ctrl+Shift+Z redo, Ctrl+S save");
    if (_status.empty())
        return;
    if (_statusTone == Tone::Plain)
        ImGui::TextWrapped("%s", _status.c_str());
    else
        TextInTone(_statusTone == Tone::Error ? ERROR_COLOUR : WARNING_COLOUR, _status);
}

void EditorPanels::DrawPalette() {
    Heading("Board");
    // While a kind is being placed, the tool matches neither radio button, so neither is lit and
    // the kind's button below is highlighted instead.
    int tool = static_cast<int>(_view.Tool());
    bool toolChanged = ImGui::RadioButton("Pick and drag", &tool, static_cast<int>(BoardTool::Select));
    ImGui::SameLine();
    // With |= the second button is drawn even when the first was clicked; a || would skip the call
    // and make the button vanish for that frame.
    toolChanged |= ImGui::RadioButton("Connect", &tool, static_cast<int>(BoardTool::Connect));
    if (toolChanged)
        _view.SetTool(static_cast<BoardTool>(tool));
    ImGui::TextUnformatted("Place on a click:");
    const float half = HalfRowWidth();
    for (size_t index = 0; index < KINDS.size(); ++index) {
        const Kind& kind = KINDS[index];
        // Kept in a variable because the click below can change the placing kind: the style pop
        // has to follow the answer that decided the push.
        const bool chosen = _view.Tool() == BoardTool::Place && _view.PlacingKind() == kind.type;
        if (chosen)
            ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
        // Odd indices join the row before them, which gives two rows: Start and Flower, then
        // Tunnel and Junction.
        if (index % 2 == 1)
            ImGui::SameLine();
        if (ImGui::Button(kind.name, ImVec2(half, 0.0f)))
            _view.ChoosePlacingKind(kind.type);
        if (chosen)
            ImGui::PopStyleColor();
    }
    BoardPlacement& placement = _model.Placement();
    bool snapping = placement.IsSnapping();
    if (ImGui::Checkbox("Snap to grid", &snapping))
        placement.SetSnapping(snapping);
    ImGui::SameLine();
    float step = placement.GridStep();
    // Uses the value as the checkbox just left it, so ticking it enables the step field in the
    // same frame.
    ImGui::BeginDisabled(!snapping);
    // ImGui draws a field's label to its right, so the label's width and the gap before it are
    // taken off the free space.
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - ImGui::CalcTextSize("Step").x -
                            ImGui::GetStyle().ItemInnerSpacing.x);
    // AlwaysClamp also holds a value typed in after a Ctrl+click within the limits, which
    // otherwise bind the drag alone.
    if (ImGui::DragFloat("Step", &step, GRID_STEP_DRAG_SPEED, GRID_STEP_MIN, GRID_STEP_MAX, "%.2f",
                         ImGuiSliderFlags_AlwaysClamp))
        Try([&] { placement.SetGridStep(step); });
    ImGui::EndDisabled();
}

void EditorPanels::DrawPickedChannel() {
    const std::optional<EditorView::ChannelKey> channel = _view.SelectedChannel();
    if (!channel)
        return;
    Heading("Picked channel");
    ImGui::Text("From node %d to node %d", channel->first, channel->second);
    // The selection is cleared only once the channel is really gone; left as it was, it would name
    // a channel that no longer exists.
    if (ImGui::Button("Remove channel") && Try([&] { _model.Disconnect(channel->first, channel->second); }))
        _view.ClearSelection();
}

// --- Inspector

void EditorPanels::DrawInspector() {
    PlaceNextWindow(_layout.inspector);
    if (ImGui::Begin("Inspector", nullptr, FIXED_WINDOW)) {
        const std::optional<int32_t> picked = _view.SelectedNode();
        Heading("Node");
        // A picked id alone is not enough: DrawNode dereferences what FindNode returns, so the
        // node has to be in the record now.
        if (picked && _model.FindNode(*picked))
            DrawNode(*picked);
        else
            ImGui::TextDisabled("Pick a node on the board");
        DrawStageValues();
    }
    ImGui::End();
}

void EditorPanels::DrawNode(int32_t id) {
    // Keyed by the node, so a field being typed in does not carry over to the next node picked.
    ImGui::PushID(id);
    const LevelEditor::NodeData& node = *_model.FindNode(id);
    int32_t newId = id;
    // Waits for Enter, so typing 12 does not try to rename the node to 1 first. After a rename the
    // old id finds nothing, so the selection moves to the new id and the rest of the node is left
    // for the next frame.
    if (ImGui::InputInt("Id", &newId, 0, 0, ImGuiInputTextFlags_EnterReturnsTrue) && newId != id &&
        Try([&] { _model.SetNodeId(id, newId); })) {
        _view.SelectNode(newId);
        ImGui::PopID();
        return;
    }
    if (ImGui::BeginCombo("Kind", KindName(node.Type))) {
        // Copied before the loop, because SetNodeType replaces the record that node refers to
        // while the loop still compares against the type.
        const NodeType type = node.Type;
        for (const Kind& kind : KINDS)
            if (ImGui::Selectable(kind.name, kind.type == type) && kind.type != type)
                Try([&] { _model.SetNodeType(id, kind.type); });
        ImGui::EndCombo();
    }
    // Copies: every edit replaces the record the node was read from.
    const LevelEditor::NodeData current = *_model.FindNode(id);
    // Read after the Kind combo, so a kind changed in this frame already gets its own fields
    // below.
    const NodeType type = current.Type;
    glm::vec3 position =
        current.Position ? LevelEditor::SerializedVector3::ToVector3(*current.Position) : glm::vec3(0.0f);
    // ImGui writes three floats from the address of x, relying on glm keeping x, y and z side by
    // side. Equal limits of 0 mean no limits.
    if (ImGui::DragFloat3("Position", &position.x, POSITION_DRAG_SPEED, 0.0f, 0.0f, "%.2f"))
        Try([&] { _model.SetNodePosition(id, position); });
    FollowGesture();
    glm::vec3 rotation =
        current.Rotation ? LevelEditor::SerializedVector3::ToVector3(*current.Rotation) : glm::vec3(0.0f);
    if (ImGui::DragFloat3("Rotation", &rotation.x, ROTATION_DRAG_SPEED, 0.0f, 0.0f, "%.0f"))
        Try([&] { _model.SetNodeRotation(id, rotation); });
    FollowGesture();
    // The type is checked first because FlowerOf and TunnelQueueOf throw for a node of another
    // kind, and they are called outside Try.
    if (type == NodeType::Flower)
        DrawFlower(id);
    else if (type == NodeType::Tunnel)
        DrawTunnel(id);
    DrawNodeChannels(id);
    ImGui::Spacing();
    // Comes after the node's other fields because id finds nothing once the node is removed; just
    // the id pop follows.
    if (ImGui::Button("Delete node") && Try([&] { _model.RemoveNode(id); }))
        _view.ClearSelection();
    ImGui::PopID();
}

void EditorPanels::DrawFlower(int32_t id) {
    // The widgets write into this copy, which is then sent to the model. If the model refuses the
    // edit, the next frame shows the recorded value again.
    LevelEditor::FlowerNodeData flower = _model.FlowerOf(id);
    if (ColourCombo("Colour", flower.Color))
        Try([&] { _model.SetFlowerColor(id, flower.Color); });
    if (ImGui::Checkbox("Closed in a box", &flower.IsClosed))
        Try([&] { _model.SetFlowerClosed(id, flower.IsClosed); });
}

void EditorPanels::DrawTunnel(int32_t id) {
    // A copy of the queue, so the indices and bounds of this loop hold for the frame even after a
    // button has changed the recorded one.
    const std::vector<FlowerColor> queue = _model.TunnelQueueOf(id);
    Heading("Queue (front first)");
    if (queue.empty())
        TextInTone(WARNING_COLOUR, "Empty: the tunnel opens its neighbours at once");
    for (size_t index = 0; index < queue.size(); ++index) {
        ImGui::PushID(static_cast<int>(index));
        // Shown counting from 1, while the model's indices count from 0.
        ImGui::Text("%2zu", index + 1);
        ImGui::SameLine();
        FlowerColor colour = queue[index];
        ImGui::SetNextItemWidth(ImGui::GetFontSize() * COLOUR_FIELD_WIDTH_IN_LINES);
        if (ColourCombo("##colour", colour))
            Try([&] { _model.SetTunnelEntry(id, index, colour); });
        ImGui::SameLine();
        // The first entry has nowhere to go, and index - 1 would wrap round to a huge size_t. The
        // last entry's down arrow is closed off for the same kind of reason.
        ImGui::BeginDisabled(index == 0);
        if (ImGui::ArrowButton("up", ImGuiDir_Up))
            Try([&] { _model.MoveTunnelEntry(id, index, index - 1); });
        ImGui::EndDisabled();
        ImGui::SameLine();
        ImGui::BeginDisabled(index + 1 == queue.size());
        // Down on index 0 of the queue 1, 2, 3 moves the entry from 0 to 1 and leaves 2, 1, 3.
        if (ImGui::ArrowButton("down", ImGuiDir_Down))
            Try([&] { _model.MoveTunnelEntry(id, index, index + 1); });
        ImGui::EndDisabled();
        ImGui::SameLine();
        if (ImGui::Button("Remove"))
            Try([&] { _model.RemoveTunnelEntry(id, index); });
        ImGui::PopID();
    }
    // A new entry repeats the last colour, as a run of one colour is the usual queue.
    if (ImGui::Button("Add entry"))
        Try([&] {
            _model.InsertTunnelEntry(id, queue.size(), queue.empty() ? FlowerColor::Color1 : queue.back());
        });
}

void EditorPanels::DrawNodeChannels(int32_t id) {
    Heading("Channels");
    bool any = false;
    for (const LevelEditor::ConnectionData& channel : _model.Connections()) {
        // A node's channels are those with it at either end. For node 5, the channel 5 to 8 reads
        // "To node 8" and the channel 3 to 5 reads "From node 3".
        if (channel.Id1 != id && channel.Id2 != id)
            continue;
        any = true;
        const int32_t other = channel.Id1 == id ? channel.Id2 : channel.Id1;
        // Both ends make the id, since one node can start several channels; the model keeps one
        // channel per pair, so the two numbers tell the Remove buttons apart.
        ImGui::PushID(channel.Id1);
        ImGui::PushID(channel.Id2);
        ImGui::Text("%s node %d", channel.Id1 == id ? "To" : "From", other);
        ImGui::SameLine();
        // Copies: the removal changes the list being walked.
        const int32_t id1 = channel.Id1;
        const int32_t id2 = channel.Id2;
        const bool removed = ImGui::SmallButton("Remove") && Try([&] { _model.Disconnect(id1, id2); });
        // Popped before the break below, so the id stack is even on that way out too.
        ImGui::PopID();
        ImGui::PopID();
        if (removed)
            break;
    }
    if (!any)
        ImGui::TextDisabled("None: use Connect on the board");
}

void EditorPanels::DrawStageValues() {
    Heading("Stage");
    int32_t move = _model.Move();
    // No wait for Enter here: typing 25 sets 2 and then 25, and the gesture that FollowGesture
    // holds open makes both undo as one step.
    if (ImGui::InputInt("Moves", &move))
        Try([&] { _model.SetMove(move); });
    FollowGesture();
    int32_t time = _model.Time();
    if (ImGui::InputInt("Time", &time))
        Try([&] { _model.SetTime(time); });
    FollowGesture();
    ImGui::TextUnformatted("Draw counts per colour (for Random):");
    // A narrow column of colour numbers before each column of fields, so the fields line up.
    if (!ImGui::BeginTable("draws", 2 * DRAW_COUNT_COLUMNS, ImGuiTableFlags_None))
        return;
    // Sets up colour and count in turn, 2 * 2 = 4 columns, the number BeginTable was told to
    // expect.
    for (int column = 0; column < DRAW_COUNT_COLUMNS; ++column) {
        ImGui::TableSetupColumn("colour", ImGuiTableColumnFlags_WidthFixed, ImGui::CalcTextSize("00").x);
        ImGui::TableSetupColumn("count", ImGuiTableColumnFlags_WidthStretch);
    }
    // A copy: every edit replaces the record the counts are read from.
    const std::vector<int32_t> counts = _model.DrawCounts();
    // TableNextColumn starts a new row after the last column, so candidates 0 and 1 share the
    // first row and 2 and 3 the second.
    for (size_t candidate = 0; candidate < counts.size(); ++candidate) {
        ImGui::PushID(static_cast<int>(candidate));
        ImGui::TableNextColumn();
        // Lowers the number to the baseline of the framed field beside it.
        ImGui::AlignTextToFramePadding();
        ImGui::Text("%zu", candidate);
        ImGui::TableNextColumn();
        int32_t count = counts[candidate];
        // A tiny negative width stretches the field to the right edge of its cell.
        ImGui::SetNextItemWidth(-FLT_MIN);
        if (ImGui::InputInt("##count", &count))
            Try([&] { _model.SetDrawCount(static_cast<int>(candidate), count); });
        FollowGesture();
        ImGui::PopID();
    }
    ImGui::EndTable();
}

// --- Check

void EditorPanels::DrawCheck() {
    PlaceNextWindow(_layout.check);
    if (ImGui::Begin("Check", nullptr, FIXED_WINDOW)) {
        // Taken once as a copy, so the solver's part and the problems shown in a frame belong to
        // the same report.
        const CheckReport report = _model.LatestCheck();
        // Empty while the solver is still at work; the problems below are shown without waiting
        // for it.
        if (report.solver)
            DrawSolverReport(*report.solver);
        else
            ImGui::TextDisabled("Solving every colour draw...");
        Heading(report.problems.empty() ? "No problems found" : "Problems (click one to pick its node)");
        for (const StageProblem& problem : report.problems) {
            TextInTone(WARNING_COLOUR, problem.text);
            // A wrapped text, not a selectable (which does not wrap): a click on it picks its node.
            if (!problem.nodeIds.empty() && ImGui::IsItemClicked())
                _view.SelectNode(problem.nodeIds.front());
        }
    }
    ImGui::End();
}

// --- Questions

void EditorPanels::DrawLeaveQuestion() {
    // The prompt decides and the popup follows: it is opened when the prompt asks and is not yet
    // on screen, and closed below once the prompt no longer asks.
    if (_prompt.IsAsking() && !ImGui::IsPopupOpen(LEAVE_QUESTION))
        ImGui::OpenPopup(LEAVE_QUESTION);
    const ImVec2 centre(ImGui::GetIO().DisplaySize.x / 2.0f, ImGui::GetIO().DisplaySize.y / 2.0f);
    // The pivot of one half puts the window's middle on the point, whatever size the text gives
    // it.
    ImGui::SetNextWindowPos(centre, ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    if (!ImGui::BeginPopupModal(LEAVE_QUESTION, nullptr, ImGuiWindowFlags_AlwaysAutoResize))
        return;
    ImGui::Text("Stage %d-%d has unsaved changes.", _model.Level(), _model.Stage());
    ImGui::Text("Save them before you %s?", _prompt.Step().c_str());
    // Save's result is passed on, so the prompt can tell a failed save from a good one.
    const auto save = [this] { return Save(); };
    if (ImGui::Button("Save"))
        _prompt.Answer(LeavePrompt::Choice::Save, save);
    ImGui::SameLine();
    if (ImGui::Button("Discard"))
        _prompt.Answer(LeavePrompt::Choice::Discard, save);
    ImGui::SameLine();
    if (ImGui::Button("Cancel") || ImGui::IsKeyPressed(SDL_SCANCODE_ESCAPE, false))
        _prompt.Answer(LeavePrompt::Choice::Cancel, save);
    if (!_prompt.IsAsking())
        ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

void EditorPanels::DrawDeleteQuestion() {
    if (_deleteAsked && !ImGui::IsPopupOpen(DELETE_QUESTION))
        ImGui::OpenPopup(DELETE_QUESTION);
    const ImVec2 centre(ImGui::GetIO().DisplaySize.x / 2.0f, ImGui::GetIO().DisplaySize.y / 2.0f);
    ImGui::SetNextWindowPos(centre, ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    if (!ImGui::BeginPopupModal(DELETE_QUESTION, nullptr, ImGuiWindowFlags_AlwaysAutoResize))
        return;
    ImGui::Text("Delete stage %d-%d?", _model.Level(), _model.Stage());
    ImGui::TextUnformatted("Its file is removed and the level's later stages move down one.");
    if (ImGui::Button("Delete")) {
        // Lowered before the attempt, so the question closes even if the deletion fails; the
        // reason then shows in the Tools window.
        _deleteAsked = false;
        if (Try([&] { _model.DeleteStage(); }))
            Opened();
    }
    ImGui::SameLine();
    if (ImGui::Button("Cancel") || ImGui::IsKeyPressed(SDL_SCANCODE_ESCAPE, false))
        _deleteAsked = false;
    if (!_deleteAsked)
        ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

// --- Steps

void EditorPanels::Leave(std::string step, std::function<void()> leave, std::function<void()> stay) {
    // The callbacks may run in a later frame, from DrawLeaveQuestion, so they must not refer to a
    // caller's locals. DrawLevel, for one, captures level and stage by value.
    _prompt.Ask(_model.IsDirty(), std::move(step), std::move(leave), std::move(stay));
}

void EditorPanels::SwitchStage(std::string step, std::function<void()> open) {
    // The callback is moved in because it has to outlive this call. When opening throws, Opened is
    // skipped and the selection stays.
    Leave(std::move(step), [this, open = std::move(open)] {
        if (Try(open))
            Opened();
    });
}

void EditorPanels::Opened() {
    // The selection holds node ids of the stage before, which could name other nodes in the new
    // one.
    _view.ClearSelection();
    LookAtStageFiles();
}

// False means the model threw and the status already says why. The check does not hold a save
// back: the file is written by the time its verdict is looked at, and a bad verdict becomes a
// warning with the result still true.
bool EditorPanels::Save() {
    if (!Try([&] { _model.Save(); }))
        return false;
    // Saving may have made the stage's first file, and the list would go on marking it as missing.
    LookAtStageFiles();
    const CheckReport report = _model.LatestCheck();
    std::string text = "Saved ";
    text += StageName(_model.Level(), _model.Stage());
    text += ".";
    const std::optional<std::string> warning = SaveWarning(report);
    if (warning) {
        text += " Warning: ";
        text += *warning;
    } else if (!report.solver) {
        text += " The check is still running.";
    }
    SetStatus(warning ? Tone::Warning : Tone::Plain, std::move(text));
    return true;
}

// None both for a good verdict and for one still pending; Save tells the two apart by looking at
// the report itself. An error is tested before the verdict, in the order DrawSolverReport uses.
std::optional<std::string> EditorPanels::SaveWarning(const CheckReport& report) {
    if (!report.solver)
        return std::nullopt;
    if (!report.solver->error.empty())
        return "the solver cannot take the stage.";
    if (!report.solver->winnableForEveryDraw)
        return "the check finds it not winnable for every colour draw.";
    return std::nullopt;
}

// Runs an edit and reports whether it went through. The model changes nothing when it refuses an
// argument, so the widgets show the old value again in the next frame. Exceptions not derived from
// std::exception pass through.
bool EditorPanels::Try(const std::function<void()>& edit) {
    try {
        edit();
    } catch (const std::exception& error) {
        SetStatus(Tone::Error, error.what());
        return false;
    }
    // A success wipes an old error but leaves a "Saved" note or a save warning standing.
    if (_statusTone == Tone::Error)
        SetStatus(Tone::Plain, "");
    return true;
}

void EditorPanels::SetStatus(Tone tone, std::string text) {
    _statusTone = tone;
    _status = std::move(text);
}

// Asks about the item drawn last, so it has to come directly after the field. If a gesture is
// already open, such as a drag on the board, none is begun, as gestures do not nest; _inGesture
// marks the one begun here, so the panels do not end somebody else's.
void EditorPanels::FollowGesture() {
    if (ImGui::IsItemActivated() && !_model.InGesture()) {
        _model.BeginGesture();
        _inGesture = true;
    }
    if (ImGui::IsItemDeactivated() && _inGesture) {
        _inGesture = false;
        _model.EndGesture();
    }
}

// Rebuilds the cache from the table and the disk: the entry at level - 1 holds a flag per stage.
// It asks the file system about each stage, so it runs after changes and not in each frame.
void EditorPanels::LookAtStageFiles() {
    _stageFiles.clear();
    std::error_code error;
    // Levels past the table are looked for until one has no first stage.
    for (int32_t level = 1;; ++level) {
        const int32_t counted = _model.Levels().StageCount(level);
        std::vector<bool> files;
        for (int32_t stage = 1;; ++stage) {
            // A lookup that fails gives false and does not throw, so it counts as no file.
            const bool exists = std::filesystem::exists(LevelHelper::GetStageFilePath(level, stage), error);
            // Gaps within the counted stages are kept as false; past the count the first gap ends
            // the level. A count of 3 with files 1, 2 and 4 gives true, true, false, true.
            if (!exists && stage > counted)
                break;
            files.push_back(exists);
        }
        if (files.empty() && level > _model.Levels().LevelCount())
            break;
        _stageFiles.push_back(std::move(files));
    }
}

} // namespace App::Editor
