/*
 * Checks that the editor's panels turn key chords and button presses into changes of the model,
 * the view and the leave question, and that the title follows. A test changes the model or view
 * directly, runs a frame so the panels draw the new state, then presses items by ids worked out
 * from window names and labels, so those strings must match the panels' own. The parameterised
 * suites at the end need no ImGui context: they call the layout arithmetic and the save warning as
 * plain functions.
 */
#include "EditorTest.h"

#include "app/Editor/EditorPanels.h"
#include "app/Editor/EditorView.h"
#include "app/Editor/PanelLayout.h"
#include "engine/Platform/AppEvents.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using App::Editor::EditorModel;
using App::Editor::EditorPanels;
using App::Editor::EditorView;
using App::Editor::PanelLayout;

// The fixture's frames and the layout test's expected board both use this size; if they differed,
// the windows would be compared with the wrong board.
const ImVec2 DISPLAY{1280.0f, 1024.0f};

// A step into an ImGui id: a label, or a number pushed with PushID.
using IdPart = std::variant<const char*, int>;

// The id ImGui gives the item reached through path inside the top-level window.
ImGuiID ItemId(const char* window, std::initializer_list<IdPart> path) {
    // Mirrors ImGui's id stack: the window name is hashed first, then each part is hashed with the
    // id so far as its seed, so the order of the path matters.
    ImGuiID id = ImHashStr(window);
    for (const IdPart& part : path) {
        // Labels and pushed numbers are hashed by different functions in ImGui, so 0 and "0" give
        // different ids.
        if (const auto* label = std::get_if<const char*>(&part))
            id = ImHashStr(*label, 0, id);
        else
            id = ImHashData(&std::get<int>(part), sizeof(int), id);
    }
    return id;
}

// The panels in an ImGui context of their own, with no window or renderer: frames are run by hand, keys
// set in ImGui's input, and buttons pressed by id as keyboard navigation would.
class EditorPanelsTest : public EditorTest {
protected:
    EditorPanelsTest() {
        // CreateContext does not take over from a context that is already current, so this one is
        // selected explicitly.
        ImGui::SetCurrentContext(context);
        ImGuiIO& io = ImGui::GetIO();
        // Without an ini file, no window positions are loaded from or left to another run.
        io.IniFilename = nullptr;
        io.DisplaySize = DISPLAY;
        // NewFrame asserts a positive time step after the first frame, and no platform backend
        // sets one here.
        io.DeltaTime = 1.0f / 60.0f;
        // Built in the constructor body, when the context is current and titles, declared after
        // panels, already exists for the callback to fill.
        panels.emplace(model, view, [this](const std::string& title) { titles.push_back(title); });
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // Asking for the pixels builds the font atlas, which NewFrame requires; the pixels
        // themselves go unused.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        Frame();
    }
    ~EditorPanelsTest() override {
        // Members are destroyed only after this body, when the context is gone, so the panels are
        // taken down by hand first.
        panels.reset();
        ImGui::DestroyContext(context);
    }

    void Frame() {
        ImGui::NewFrame();
        panels->Frame();
        ImGui::Render();
    }
    // The item is pressed in the next frame; a frame more lets what it opened show.
    void Press(ImGuiID item) {
        // An id that no item submits in that frame presses nothing and raises no error; a wrong
        // path shows up only in the expectations that follow.
        ImGui::ActivateItem(item);
        Frame();
        Frame();
    }
    // One frame with the keys down, then one with them up.
    void Chord(SDL_Scancode key, bool shift = false) {
        ImGuiIO& io = ImGui::GetIO();
        io.KeyCtrl = true;
        io.KeyShift = shift;
        io.KeysDown[key] = true;
        Frame();
        // The frame with the key up ends the press, so the next Chord on the same key counts as a
        // new press and not as a held key.
        io.KeysDown[key] = false;
        io.KeyCtrl = io.KeyShift = false;
        Frame();
    }
    // A stage whose one edit is unsaved.
    void Edit() {
        // One more than the current value is sure to be a change. A failed ASSERT leaves only this
        // helper, not the test that called it.
        model.SetMove(model.Move() + 1);
        ASSERT_TRUE(model.IsDirty());
    }
    // The panels open their questions outside any window, in ImGui's own fallback window.
    static bool IsOpen(const char* popup) { return ImGui::IsPopupOpen(ItemId("Debug##Default", {popup}), 0); }

    ImGuiContext* context = ImGui::CreateContext();
    EditorModel model;
    EditorView view;
    std::optional<EditorPanels> panels;
    // Titles in the order the panels reported them; tests read the last, so repeated reports would
    // do no harm.
    std::vector<std::string> titles;
};

TEST_F(EditorPanelsTest, EveryWindowStandsInItsColumnAndLeavesTheBoardFree) {
    const PanelLayout layout = PanelLayout::For(glm::vec2(DISPLAY.x, DISPLAY.y));
    for (const char* name : {"Stages", "Tools", "Inspector", "Check"}) {
        SCOPED_TRACE(name);
        const ImGuiWindow* window = ImGui::FindWindowByName(name);
        ASSERT_NE(window, nullptr);
        // FindWindowByName also finds windows that were drawn once and then dropped; Active says
        // this one was part of the latest frame.
        EXPECT_TRUE(window->Active);
        // A window may touch the board's edge but not cross it, and which side it stands on is
        // left open.
        const bool left = window->Pos.x + window->Size.x <= layout.board.min.x;
        const bool right = window->Pos.x >= layout.board.min.x + layout.board.size.x;
        EXPECT_TRUE(left || right);
    }
}

TEST_F(EditorPanelsTest, CtrlZUndoesAndCtrlShiftZRedoes) {
    const int32_t before = model.Move();
    Edit();
    Chord(SDL_SCANCODE_Z);
    EXPECT_EQ(model.Move(), before);
    Chord(SDL_SCANCODE_Z, true);
    EXPECT_EQ(model.Move(), before + 1);
}

TEST_F(EditorPanelsTest, ATextFieldBeingTypedInKeepsCtrlZ) {
    // Placing the flower is the step that Ctrl+Z would undo if the text field let the shortcut
    // through.
    const int32_t flower = model.AddNode(LevelEditor::NodeType::Flower, {0.0f, 5.0f, 0.0f});
    view.SelectNode(flower);
    Frame();
    // As Tab or Enter on the field would: typing starts in the node's id, which edits nothing until Enter.
    ImGui::ActivateItem(ItemId("Inspector", {flower, "Id"}));
    // Set after ActivateItem, which resets these flags; without it the field would not be told to
    // prefer typing.
    ImGui::GetCurrentContext()->NavNextActivateFlags = ImGuiActivateFlags_PreferInput;
    Frame();
    // ImGui publishes WantTextInput at the start of the frame after the one in which the field
    // asked for it, hence a second frame.
    Frame();
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    // Rules out an open gesture as the reason the undo is held back, leaving the text field as the
    // cause.
    ASSERT_FALSE(model.InGesture());
    Chord(SDL_SCANCODE_Z);
    EXPECT_NE(model.FindNode(flower), nullptr) << "the placing was undone";
}

TEST_F(EditorPanelsTest, TheTitleMarksUnsavedChanges) {
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.back(), "Waterbloom editor - level 1, stage 1");
    Edit();
    // Edit runs no frame by itself, and the title is reported from the panels' frame. Press below
    // runs its own.
    Frame();
    EXPECT_EQ(titles.back(), "Waterbloom editor - level 1, stage 1 *");
    Press(ItemId("Tools", {"Undo"}));
    EXPECT_EQ(titles.back(), "Waterbloom editor - level 1, stage 1");
}

TEST_F(EditorPanelsTest, TheInspectorsFieldsReachTheModel) {
    // A new level opens on an empty stage, so the two nodes placed here are alone on the board.
    model.NewLevel();
    const int32_t flower = model.AddNode(LevelEditor::NodeType::Flower, {0.0f, 5.0f, 0.0f});
    const int32_t tunnel = model.AddNode(LevelEditor::NodeType::Tunnel, {2.0f, 5.0f, 0.0f});

    view.SelectNode(flower);
    Frame();
    Press(ItemId("Inspector", {flower, "Closed in a box"}));
    EXPECT_TRUE(model.FlowerOf(flower).IsClosed);

    view.SelectNode(tunnel);
    Frame();
    Press(ItemId("Inspector", {tunnel, "Add entry"}));
    Press(ItemId("Inspector", {tunnel, "Add entry"}));
    EXPECT_EQ(model.TunnelQueueOf(tunnel).size(), 2u);
    // The 0 is the entry's index, pushed between the node's id and the label so that each entry's
    // Remove has an id of its own. Two entries become one.
    Press(ItemId("Inspector", {tunnel, 0, "Remove"}));
    EXPECT_EQ(model.TunnelQueueOf(tunnel).size(), 1u);

    Press(ItemId("Inspector", {tunnel, "Delete node"}));
    EXPECT_EQ(model.FindNode(tunnel), nullptr);
    // Deleting the node must also clear the selection, or the view would go on naming a node the
    // model no longer has.
    EXPECT_FALSE(view.SelectedNode());
}

TEST_F(EditorPanelsTest, ThePaletteChoosesWhatAClickPlaces) {
    // One press sets both the tool and the kind of node it places.
    Press(ItemId("Tools", {"Tunnel"}));
    EXPECT_EQ(view.Tool(), App::Editor::BoardTool::Place);
    EXPECT_EQ(view.PlacingKind(), LevelEditor::NodeType::Tunnel);
    Press(ItemId("Tools", {"Snap to grid"}));
    EXPECT_FALSE(model.Placement().IsSnapping());
}

TEST_F(EditorPanelsTest, LeavingWithNothingUnsavedAsksNothing) {
    int quits = 0;
    const Engine::ListenerId listener = Engine::AppEvents::QuitRequested().Subscribe([&] { ++quits; });
    Press(ItemId("Tools", {"Quit"}));
    // The event is shared by the whole program and the listener holds a reference to a local, so
    // it must be removed before the test returns.
    Engine::AppEvents::QuitRequested().Unsubscribe(listener);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(panels->Prompt().IsAsking());
}

TEST_F(EditorPanelsTest, LeavingWithUnsavedChangesWaitsForTheAnswer) {
    int quits = 0;
    const Engine::ListenerId listener = Engine::AppEvents::QuitRequested().Subscribe([&] { ++quits; });
    Edit();
    Press(ItemId("Tools", {"Quit"}));
    EXPECT_TRUE(panels->Prompt().IsAsking());
    EXPECT_TRUE(IsOpen("Unsaved changes"));
    // While it asks, the shortcuts leave the edit alone.
    const int32_t edited = model.Move();
    Chord(SDL_SCANCODE_Z);
    EXPECT_EQ(model.Move(), edited);

    // A modal is an ImGui window of its own, so its buttons' ids start at its title and not at the
    // fallback window.
    Press(ItemId("Unsaved changes", {"Cancel"}));
    EXPECT_FALSE(panels->Prompt().IsAsking());
    EXPECT_FALSE(IsOpen("Unsaved changes"));
    EXPECT_EQ(quits, 0);

    // Cancelling dropped the request but kept the edit, so quitting has to ask again.
    Press(ItemId("Tools", {"Quit"}));
    Press(ItemId("Unsaved changes", {"Discard"}));
    Engine::AppEvents::QuitRequested().Unsubscribe(listener);
    EXPECT_EQ(quits, 1);
    // Discard lets the quit go ahead; it does not revert the model.
    EXPECT_TRUE(model.IsDirty());
}

TEST_F(EditorPanelsTest, SavingFromTheQuestionLeavesOnlyOnceSaved) {
    Edit();
    Press(ItemId("Tools", {"Quit"}));
    // No edit scene is attached, so the save fails: the changes and the question stay.
    Press(ItemId("Unsaved changes", {"Save"}));
    EXPECT_TRUE(panels->Prompt().IsAsking());
    EXPECT_TRUE(model.IsDirty());

    model.AttachScene(OpenEditScene());
    Frame();
    int quits = 0;
    const Engine::ListenerId listener = Engine::AppEvents::QuitRequested().Subscribe([&] { ++quits; });
    // Quit is not pressed again: the request that waited through the failed save is the one
    // carried out now.
    Press(ItemId("Unsaved changes", {"Save"}));
    Engine::AppEvents::QuitRequested().Unsubscribe(listener);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(model.IsDirty());
}

TEST_F(EditorPanelsTest, DeletingAStageAsksFirst) {
    // With stage 2 open the level has at least two stages, so one remains after the deletion.
    model.OpenStage(2, 2);
    Frame();
    const int32_t stages = model.Levels().StageCount(2);
    // The same words name the button in Stages and the question's own window; the paths keep the
    // two apart.
    Press(ItemId("Stages", {"Delete stage"}));
    EXPECT_TRUE(IsOpen("Delete stage"));
    Press(ItemId("Delete stage", {"Cancel"}));
    EXPECT_EQ(model.Levels().StageCount(2), stages);

    Press(ItemId("Stages", {"Delete stage"}));
    Press(ItemId("Delete stage", {"Delete"}));
    EXPECT_FALSE(IsOpen("Delete stage"));
    EXPECT_EQ(model.Levels().StageCount(2), stages - 1);
}

struct LayoutCase {
    float width;
    float height;
};

class PanelLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(PanelLayoutTest, TheColumnsFillTheSidesAndLeaveTheMiddle) {
    const glm::vec2 display(GetParam().width, GetParam().height);
    const PanelLayout layout = PanelLayout::For(display);
    // Half a pixel of slack allows for sizes rounded to whole pixels.
    EXPECT_GE(layout.board.size.x + 0.5f, display.x * PanelLayout::BOARD_MIN_SHARE);
    EXPECT_FLOAT_EQ(layout.stages.size.x + layout.board.size.x + layout.inspector.size.x, display.x);
    for (const auto& [top, bottom] :
         {std::pair(layout.stages, layout.tools), std::pair(layout.inspector, layout.check)}) {
        EXPECT_FLOAT_EQ(top.min.y, 0.0f);
        // The upper panel starts at 0, so its height is also where the lower one must begin: no
        // gap and no overlap.
        EXPECT_FLOAT_EQ(bottom.min.y, top.size.y);
        EXPECT_FLOAT_EQ(top.size.y + bottom.size.y, display.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PanelLayoutTest,
                         testing::Values(LayoutCase{1280.0f, 1024.0f}, LayoutCase{1920.0f, 1080.0f},
                                         LayoutCase{3840.0f, 2160.0f}, LayoutCase{800.0f, 600.0f}));

} // namespace

namespace {

// An empty solver means that no verdict is in yet. The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct WarningCase {
    const char* name;
    std::optional<App::Editor::SolverReport> solver;
    bool warned;
};

App::Editor::SolverReport Solved(bool everyDraw, std::string error = {}) {
    App::Editor::SolverReport solver;
    solver.winnableForEveryDraw = everyDraw;
    solver.error = std::move(error);
    return solver;
}

class SaveWarningTest : public testing::TestWithParam<WarningCase> {};

TEST_P(SaveWarningTest, AStageThatCannotBeWonIsSavedWithAWarning) {
    App::Editor::CheckReport report;
    // The problem list stays at its default, so the outcome rests on the solver's part alone.
    report.solver = GetParam().solver;
    EXPECT_EQ(EditorPanels::SaveWarning(report).has_value(), GetParam().warned);
}

// A missing verdict gives no warning, while a solver that reports an error warns just as a lost
// draw does.
INSTANTIATE_TEST_SUITE_P(Checks, SaveWarningTest,
                         testing::Values(WarningCase{"StillSolving", std::nullopt, false},
                                         WarningCase{"Winnable", Solved(true), false},
                                         WarningCase{"NotWinnable", Solved(false), true},
                                         WarningCase{"SolverRefused", Solved(false, "no such node"), true}),
                         [](const testing::TestParamInfo<WarningCase>& info) { return info.param.name; });

} // namespace
