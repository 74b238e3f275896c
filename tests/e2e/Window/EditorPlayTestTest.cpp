/*
 * Runs the level editor in a real window and checks its play-test round trip and its ways of
 * quitting. Input is pushed into SDL's queue, frames are stepped so that it is handled, and the
 * outcome is read from the editor's view and model, the running game or a QuitRequest. The model's
 * unsaved edit is the state that matters throughout: play-testing must carry it into the game and
 * back, and closing the window must not drop it unasked.
 */
#include "app/Editor/EditorRun.h"
#include "app/QuitRequest.h"

#include "LevelEditor/GameController.h"
#include "LevelEditor/SerializedVector3.h"
#include "StartupHooks.h"
#include "engine/Core/Boot.h"
#include "engine/Debug/DebugPanel.h"
#include "engine/Platform/Window.h"
#include "engine/Render/GlRenderBackend.h"
#include "engine/Storage/Application.h"
#include "support/GameTest.h"
#include "support/SdlEvents.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

using LevelEditor::GameController;

// Not the first stage, so a play-test that merely started the level from its beginning would fail
// the StageIndex check.
constexpr int32_t LEVEL = 2;
constexpr int32_t STAGE = 2;
// Frames enough for a scene change and the stage's first moments; few, as each one is drawn.
constexpr int FRAMES = 4;

// The editor in a window of its own, its keys coming through SDL's queue as a designer's would.
class EditorPlayTestTest : public GameTest {
protected:
    // The members below are complete before this body runs. Playing is switched off ahead of Boot,
    // so that the hooks and scene passed to it start in the editor's state.
    EditorPlayTestTest() {
        Engine::Application::SetIsPlaying(false);
        Engine::Boot(Game::GetStartupHooks(), Game::PLAY_SCENE);
        window.InstallFrameHooks(renderer);
    }

    // Press and release are queued together, so the key is not still held during the frames that
    // follow.
    static void Press(SDL_Keycode key) {
        SdlEvents::PushKey(SDL_KEYDOWN, key);
        SdlEvents::PushKey(SDL_KEYUP, key);
        StepFrames(FRAMES);
    }

    // As SDL reports the close button of the only window.
    void PushWindowClose() const {
        // The close event comes first and SDL_QUIT second. A lone SDL_QUIT ends the run even with
        // unsaved changes, so the editor has to tell this pair from it.
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        close.window.windowID = SDL_GetWindowID(window.GetSdlWindow());
        SdlEvents::Push(close);
        SdlEvents::PushType(SDL_QUIT);
    }

    // Looks a node up by id, which lets the same node be compared in the played scene and in the
    // edited one.
    static glm::vec3 InScene(const GameController& controller, int32_t id) {
        return controller.nodes.At(id)->GetTransform().GetPosition();
    }

    // Order matters: the panel is built on the window and renderer, the editor on the window and
    // panel, and destruction runs the other way.
    Engine::Window window{Engine::WindowOptions{"editor play-test test", 640, 512, false}};
    Engine::GlRenderBackend renderer;
    Engine::DebugPanel panel{window, renderer};
    App::Editor::EditorRun editor{window, panel, LEVEL};
};

TEST_F(EditorPlayTestTest, F5PlaysTheUnsavedEditAtItsStageAndEscapeComesBackToTheSameEdit) {
    App::Editor::EditorModel& model = editor.Model();
    model.OpenStage(LEVEL, STAGE);
    const int32_t moved = model.Nodes().front().Id;
    const glm::vec3 place(1.4f, 2.2f, 0.0f);
    model.SetNodePosition(moved, place);
    editor.View().SelectNode(moved);
    // Taken before the play-test, which stages a level of its own choosing and must leave this
    // value unchanged afterwards.
    const int32_t storedLevel = GameController::LevelIndexStaged();

    Press(SDLK_F5);
    ASSERT_TRUE(editor.View().IsPlayTesting());
    EXPECT_TRUE(Engine::Application::IsPlaying());
    const GameController* played = GameController::Ins();
    ASSERT_NE(played, nullptr) << "the game plays, as a player's does";
    EXPECT_EQ(played->LevelIndex, LEVEL);
    EXPECT_EQ(played->StageIndex, STAGE);
    EXPECT_EQ(InScene(*played, moved), place) << "the edit, not the file";
    EXPECT_FALSE(played->StageLoadError());

    // From here the scene is read through the model again; the played controller belongs to the
    // play-test that has ended.
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(editor.View().IsPlayTesting());
    EXPECT_FALSE(Engine::Application::IsPlaying());
    ASSERT_NE(model.Scene(), nullptr);
    EXPECT_EQ(model.Stage(), STAGE);
    EXPECT_EQ(InScene(*model.Scene(), moved), place);
    EXPECT_EQ(editor.View().SelectedNode(), moved);
    EXPECT_TRUE(model.IsDirty());
    EXPECT_EQ(GameController::LevelIndexStaged(), storedLevel) << "the player's progress is as it was";
    // The move is the only edit since the stage was opened, so one undo must take the node off its
    // new place.
    model.Undo();
    EXPECT_NE(InScene(*model.Scene(), moved), place) << "the history came back with the edit";
}

TEST_F(EditorPlayTestTest, ClosingTheWindowWithUnsavedChangesWaitsForTheDesignersAnswer) {
    const App::QuitRequest quit;
    editor.Model().SetMove(12);
    PushWindowClose();
    StepFrames(1);
    EXPECT_TRUE(editor.View().IsQuitAsked());
    EXPECT_FALSE(quit.IsRequested());
    // Only this answer turns the close into a quit request.
    editor.View().ConfirmQuit();
    EXPECT_TRUE(quit.IsRequested());
}

TEST_F(EditorPlayTestTest, ASavedEditOrTheSystemsQuitEndsAtOnce) {
    // The saved case goes first because both rounds share one editor, and SetMove leaves it with
    // unsaved changes.
    for (const bool unsaved : {false, true}) {
        SCOPED_TRACE(unsaved ? "the system's quit, with unsaved changes" : "the window's close, saved");
        const App::QuitRequest quit;
        if (unsaved) {
            editor.Model().SetMove(12);
            SdlEvents::PushType(SDL_QUIT);
        } else {
            PushWindowClose();
        }
        StepFrames(1);
        EXPECT_FALSE(editor.View().IsQuitAsked());
        EXPECT_TRUE(quit.IsRequested());
    }
}

} // namespace
