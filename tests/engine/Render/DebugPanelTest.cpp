#include "engine/Debug/DebugPanel.h"

#include "RenderTest.h"
#include "engine/Debug/DebugOptions.h"
#include "engine/Input/Input.h"
#include "support/LogCapture.h"
#include "support/SdlEvents.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include <initializer_list>
#include <stdexcept>

namespace Engine {
namespace {

using SdlEvents::PushKey;
using SdlEvents::PushMouseButton;
using SdlEvents::PushMouseMotion;

// The panel on the real window and renderer; events go through SDL's queue and the frame loop.
class DebugPanelTest : public RenderTest {
protected:
    DebugPanelTest() { window.InstallFrameHooks(renderer); }

    // windowPoint in window units, y down.
    static void PushFinger(Uint32 type, SDL_FingerID finger, glm::vec2 windowPoint) {
        SdlEvents::PushFinger(type, finger, windowPoint.x / WIDTH, windowPoint.y / HEIGHT);
    }

    static int Inked(const PixelImage& image) {
        return Count(image, {0, 0}, {WIDTH - 1, HEIGHT - 1}, [](glm::u8vec4 p) { return !IsClear(p); });
    }

    // Opens the panel and draws it once, so it knows where it is.
    void OpenAndDraw() {
        panel.SetOpen(true);
        StepFrames(1);
    }

    // The hues the panel gives rows by their tone, as drawn over its dark background.
    static bool IsAmber(glm::u8vec4 p) { return p.x > 150 && p.y > 110 && p.z < p.y / 2; }
    static bool IsGreen(glm::u8vec4 p) { return p.y > 120 && p.y * 2 > p.x * 3 && p.y * 2 > p.z * 3; }
    static int CountOf(const PixelImage& image, bool (*test)(glm::u8vec4)) {
        return Count(image, {0, 0}, {WIDTH - 1, HEIGHT - 1}, test);
    }

    static DebugViewRow Row(uint64_t id, std::string name, DebugTone tone) {
        return {id, {std::move(name), "0:01.0"}, tone, "detail of " + std::to_string(id)};
    }

    // A point surely on the panel and one surely off it, in window units.
    static constexpr glm::ivec2 ON_PANEL{int(DebugPanel::MARGIN) + 20, int(DebugPanel::MARGIN) + 8};
    static constexpr glm::ivec2 OFF_PANEL{WIDTH - 20, HEIGHT - 20};

    DebugPanel panel{window, renderer};
};

TEST_F(DebugPanelTest, DrawsOverTheFrameInItsCornerOnlyWhileOpen) {
    const PixelImage closed = Frame();
    EXPECT_EQ(Count(closed, {0, 0}, {WIDTH - 1, HEIGHT - 1}, IsClear), WIDTH * HEIGHT);

    panel.SetOpen(true);
    // ImGui measures an auto-sized window in a hidden frame first.
    Frame();
    const PixelImage open = Frame();
    // Top left of the window, which is the top of the image's rows.
    EXPECT_GT(Count(open, {0, HEIGHT - 60}, {160, HEIGHT - 1}, [](glm::u8vec4 p) { return !IsClear(p); }),
              2000);
    EXPECT_EQ(Count(open, {WIDTH / 2, 0}, {WIDTH - 1, HEIGHT / 2}, IsClear), (WIDTH / 2) * (HEIGHT / 2 + 1));

    panel.SetOpen(false);
    EXPECT_EQ(Count(Frame(), {0, 0}, {WIDTH - 1, HEIGHT - 1}, IsClear), WIDTH * HEIGHT);
}

TEST_F(DebugPanelTest, TheOpenPanelShowsTheStatusAndEveryEntry) {
    int statusReads = 0;
    DebugOptions::SetStatusSource([&] {
        ++statusReads;
        return std::string("Level 3 \u00b7 Stage 2");
    });
    Frame();
    EXPECT_EQ(statusReads, 0);
    panel.SetOpen(true);
    Frame();
    const int bare = Inked(Frame());
    EXPECT_EQ(statusReads, 2);

    int value = 4;
    DebugOptions::AddInt(
        "Level System", "Level Index", [&] { return value; }, [&](int v) { value = v; });
    DebugOptions::AddAction("Level System", "Load Level", [] {});
    DebugOptions::AddFloat(
        "Input", "Scale", [] { return 1.0f; }, [](float) {});
    DebugOptions::AddBool(
        "Input", "Flag", [] { return true; }, [](bool) {});
    // A getter that fails costs its own row only.
    DebugOptions::AddInt(
        "Input", "Broken", []() -> int { throw std::runtime_error("unreadable"); }, [](int) {});
    const auto log = LogCapture::Install();
    // The auto-sized panel grows by a row per entry (measured in the first frame, shown in the second).
    Frame();
    EXPECT_GT(Inked(Frame()), bare + 5000);
    EXPECT_EQ(log->Count(LogType::Exception), 2u);
    EXPECT_EQ(value, 4);
}

TEST_F(DebugPanelTest, AViewDrawsItsRowsInTheirTonesOnlyWhileShown) {
    int builds = 0;
    DebugOptions::AddView("Journal", "Entries", [&] {
        ++builds;
        DebugViewSection section{"service", "3 waiting", {"Name", "When"}, {}};
        section.rows = {Row(1, "waiting_entry", DebugTone::Waiting), Row(2, "done_entry", DebugTone::Done),
                        Row(3, "failed_entry", DebugTone::Failed), Row(4, "plain_entry", DebugTone::Plain)};
        return DebugView{{section}};
    });
    const PixelImage closed = Frame();
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(CountOf(closed, IsReddish), 0);

    panel.SetOpen(true);
    Frame();
    const PixelImage open = Frame();
    EXPECT_EQ(builds, 2);
    for (const auto& [tone, test] :
         {std::pair{"waiting", &IsAmber}, std::pair{"done", &IsGreen}, std::pair{"failed", &IsReddish}})
        EXPECT_GT(CountOf(open, test), 100) << tone;
}

TEST_F(DebugPanelTest, AViewThatThrowsOrDoesNotFitCostsOnlyItself) {
    DebugOptions::AddAction("Level System", "Load Level", [] {});
    panel.SetOpen(true);
    Frame();
    const int bare = Inked(Frame());

    DebugOptions::AddView("Journal", "Broken",
                          []() -> DebugView { throw std::runtime_error("unbuildable"); });
    // More columns than a table can have, none at all, and rows whose cells miss or overflow them.
    DebugOptions::AddView("Journal", "Odd", [] {
        DebugViewSection wide{"wide", "", std::vector<std::string>(100, "c"), {}};
        wide.rows = {{1, std::vector<std::string>(120, "x"), DebugTone::Failed, ""},
                     {2, {}, DebugTone::Plain, ""}};
        DebugViewSection bare{"no columns", "", {}, {{1, {"lost"}, DebugTone::Done, ""}}};
        return DebugView{{wide, bare}};
    });
    const auto log = LogCapture::Install();
    Frame();
    const PixelImage shown = Frame();
    EXPECT_EQ(log->Count(LogType::Exception), 2u);
    EXPECT_GT(Inked(shown), bare + 2000);
    EXPECT_GT(CountOf(shown, IsReddish), 0);
}

TEST_F(DebugPanelTest, F1AndThreeFingersToggleThePanel) {
    PushKey(SDL_KEYDOWN, SDLK_F1);
    StepFrames(1);
    EXPECT_TRUE(panel.IsOpen());
    PushKey(SDL_KEYDOWN, SDLK_F1, 1); // key repeat while held
    PushKey(SDL_KEYUP, SDLK_F1);
    PushKey(SDL_KEYDOWN, SDLK_F2);
    StepFrames(1);
    EXPECT_TRUE(panel.IsOpen());
    PushKey(SDL_KEYDOWN, SDLK_F1);
    StepFrames(1);
    EXPECT_FALSE(panel.IsOpen());

    // Off the panel's corner, so the fingers are not its own.
    const auto fingers = [](Uint32 type, std::initializer_list<SDL_FingerID> ids) {
        for (const SDL_FingerID id : ids)
            PushFinger(type, id, OFF_PANEL);
        StepFrames(1);
    };
    fingers(SDL_FINGERDOWN, {1, 2, 2}); // a repeated down leaves two fingers
    EXPECT_FALSE(panel.IsOpen());
    fingers(SDL_FINGERDOWN, {3, 4}); // the third opens it; a fourth does not close it again
    EXPECT_TRUE(panel.IsOpen());
    fingers(SDL_FINGERUP, {1, 2, 3, 4});
    EXPECT_TRUE(panel.IsOpen());
    fingers(SDL_FINGERDOWN, {5, 6, 7});
    EXPECT_FALSE(panel.IsOpen());
}

TEST_F(DebugPanelTest, PressesOnTheOpenPanelNeverReachTheGame) {
    // Closed, the corner is the game's.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, ON_PANEL.x, ON_PANEL.y);
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    PushMouseButton(SDL_MOUSEBUTTONUP, ON_PANEL.x, ON_PANEL.y);
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerUp());

    OpenAndDraw();
    PushMouseButton(SDL_MOUSEBUTTONDOWN, ON_PANEL.x, ON_PANEL.y);
    PushMouseMotion(OFF_PANEL.x, OFF_PANEL.y);
    StepFrames(1);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointer());
    // The press stays the panel's where it lifts, even once the panel has closed.
    panel.SetOpen(false);
    PushMouseButton(SDL_MOUSEBUTTONUP, OFF_PANEL.x, OFF_PANEL.y);
    StepFrames(1);
    EXPECT_FALSE(Input::GetPointerUp());

    OpenAndDraw();
    PushFinger(SDL_FINGERDOWN, 9, ON_PANEL);
    PushFinger(SDL_FINGERMOTION, 9, OFF_PANEL);
    PushFinger(SDL_FINGERUP, 9, OFF_PANEL);
    StepFrames(1);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(DebugPanelTest, APressTheGameTookEndsInTheGameOverThePanel) {
    OpenAndDraw();
    PushMouseButton(SDL_MOUSEBUTTONDOWN, OFF_PANEL.x, OFF_PANEL.y);
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    PushMouseMotion(ON_PANEL.x, ON_PANEL.y);
    PushMouseButton(SDL_MOUSEBUTTONUP, ON_PANEL.x, ON_PANEL.y);
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());

    PushFinger(SDL_FINGERDOWN, 5, OFF_PANEL);
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    PushFinger(SDL_FINGERMOTION, 5, ON_PANEL);
    PushFinger(SDL_FINGERUP, 5, ON_PANEL);
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(DebugPanelTest, AToolDrawsInThePanelsFrameAndKeepsWhatItTakesFromTheGame) {
    int toolFrames = 0;
    panel.SetTool({.frame =
                       [&] {
                           ++toolFrames;
                           ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
                           ImGui::SetNextWindowSize(ImVec2(200.0f, 100.0f));
                           ImGui::Begin("Tool");
                           ImGui::End();
                       },
                   .observe =
                       [](const SDL_Event& event) {
                           return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE;
                       }});
    StepFrames(2);
    EXPECT_EQ(toolFrames, 2);
    const PixelImage drawn = Frame();
    EXPECT_FALSE(IsClear(drawn.At(100, HEIGHT - 50))) << "the tool's window, with the panel closed";

    // ImGui sees the pointer where the window's events put it.
    PushMouseMotion(100, 50);
    StepFrames(2);
    EXPECT_TRUE(ImGui::GetIO().WantCaptureMouse);
    PushMouseMotion(OFF_PANEL.x, OFF_PANEL.y);
    StepFrames(2);
    EXPECT_FALSE(ImGui::GetIO().WantCaptureMouse);

    // Its window takes its presses, open panel or not; elsewhere they are the game's.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 50);
    StepFrames(1);
    EXPECT_FALSE(Input::GetPointerDown());
    PushMouseButton(SDL_MOUSEBUTTONUP, 100, 50);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, OFF_PANEL.x, OFF_PANEL.y);
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());

    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    StepFrames(1);
    EXPECT_FALSE(Input::GetBackDown());
    panel.SetTool({});
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    StepFrames(1);
    EXPECT_TRUE(Input::GetBackDown());
}

TEST_F(DebugPanelTest, APressedActionRunsOnceAfterTheNextFrameIsDrawn) {
    int runs = 0;
    DebugOptions::AddAction("Level System", "Load Level", [&] { ++runs; });
    DebugOptions::AddAction("Level System", "Broken", [] { throw std::runtime_error("broken action"); });
    const auto log = LogCapture::Install();

    panel.Press("Level System", "Broken");
    panel.Press("Level System", "Load Level");
    panel.Press("Level System", "Missing");
    EXPECT_EQ(runs, 0);
    StepFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log->Count(LogType::Exception), 1u);
    StepFrames(1);
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace Engine
