#include "LevelEditor/GameController.h"
#include "RenderPixels.h"
#include "StartupHooks.h"
#include "app/Editor/EditorRun.h"
#include "app/Editor/PanelLayout.h"
#include "app/Editor/SelectionOutline.h"
#include "engine/Core/Boot.h"
#include "engine/Debug/DebugPanel.h"
#include "engine/Physics/Camera.h"
#include "engine/Platform/Window.h"
#include "engine/Render/GlRenderBackend.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using LevelEditor::NodeType;
using RenderPixels::PositionOf;
using RenderPixels::ToUnit;

// The editor's smallest window that keeps the board clear of its side windows.
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 1024;
// A stage with every kind of node: start 301, junctions 101 and 102, tunnels 201 and 202, flowers 1 to 12.
constexpr int32_t LEVEL = 17;

// World units round a node's middle that hold its look, its id below it and its outline.
constexpr float NODE_BOX = 0.9f;
// Round a marker, clear of the flowers next to it.
constexpr float MARKER_BOX = 0.35f;

using PixelTest = std::function<bool(glm::u8vec4)>;

bool IsOutline(glm::u8vec4 pixel) {
    return glm::distance(ToUnit(pixel), glm::vec3(App::Editor::SelectionOutline::COLOR)) < 0.12f;
}
bool IsLabelInk(glm::u8vec4 pixel) {
    return glm::all(glm::greaterThan(ToUnit(pixel), glm::vec3(0.92f)));
}
// The markers' see-through blue over the lawn.
bool IsMarker(glm::u8vec4 pixel) {
    const glm::vec3 unit = ToUnit(pixel);
    return unit.z > unit.x + 0.2f && unit.z > unit.y;
}
// ImGui's window background.
bool IsPanel(glm::u8vec4 pixel) {
    return glm::all(glm::lessThan(ToUnit(pixel), glm::vec3(0.25f)));
}

} // namespace

// The editor as it opens on a level, drawn by the real renderer with the editor's ImGui windows over it.
class EditorViewLooksTest : public GameTest {
protected:
    EditorViewLooksTest() {
        Engine::Application::SetIsPlaying(false);
        Engine::Boot(Game::GetStartupHooks(), Game::PLAY_SCENE);
    }

    // ImGui sizes a new window in one frame and shows it in the next.
    Engine::PixelImage Shown() {
        renderer.RenderToImage();
        return renderer.RenderToImage();
    }

    const LevelEditor::NodeBase& Node(int32_t id) { return *editor.Model().Scene()->nodes.At(id); }

    // Pixels that pass the test within reach (world units) of the node's middle.
    static int CountAround(const Engine::PixelImage& image, const LevelEditor::NodeBase& node, float reach,
                           const PixelTest& test) {
        const glm::vec3 middle = PositionOf(node);
        const glm::ivec2 a = OnScreen(middle - glm::vec3(reach, reach, 0.0f));
        const glm::ivec2 b = OnScreen(middle + glm::vec3(reach, reach, 0.0f));
        return Count(image, glm::min(a, b), glm::max(a, b), test);
    }
    // Pixels that pass the test in the layout's rectangle (display units, y down).
    static int CountIn(const Engine::PixelImage& image, const App::Editor::PanelLayout::Rect& rect,
                       const PixelTest& test) {
        const glm::ivec2 low(static_cast<int>(rect.min.x),
                             HEIGHT - static_cast<int>(rect.min.y + rect.size.y));
        return Count(image, low, low + glm::ivec2(rect.size) - 1, test);
    }
    static int Count(const Engine::PixelImage& image, glm::ivec2 low, glm::ivec2 high,
                     const PixelTest& test) {
        int count = 0;
        for (int y = std::max(0, low.y); y <= std::min(image.height - 1, high.y); ++y)
            for (int x = std::max(0, low.x); x <= std::min(image.width - 1, high.x); ++x)
                count += test(image.At(x, y)) ? 1 : 0;
        return count;
    }
    static glm::ivec2 OnScreen(glm::vec3 world) {
        return glm::ivec2(glm::vec2(Engine::Camera::Main()->WorldToScreenPoint(world)));
    }

    Engine::Window window{Engine::WindowOptions{"editor view test", WIDTH, HEIGHT, false}};
    Engine::GlRenderBackend renderer;
    Engine::DebugPanel panel{window, renderer};
    App::Editor::EditorRun editor{window, panel, LEVEL};
};

TEST_F(EditorViewLooksTest, EveryNodeShowsItsIdAndTheStartAndJunctionTheirMarkers) {
    const Engine::PixelImage image = Shown();
    ASSERT_EQ(editor.Model().Nodes().size(), 17u);
    for (const auto& [id, node] : editor.Model().Scene()->nodes)
        EXPECT_GT(CountAround(image, *node, NODE_BOX, IsLabelInk), 20) << "the id of node " << id;
    EXPECT_GT(CountAround(image, Node(301), MARKER_BOX, IsMarker), 100) << "the start's ring";
    EXPECT_GT(CountAround(image, Node(101), MARKER_BOX, IsMarker), 100) << "the junction's knob";
}

TEST_F(EditorViewLooksTest, TheSideWindowsStandOverTheBoardsSidesAndLeaveItsMiddle) {
    const Engine::PixelImage image = Shown();
    const auto layout = App::Editor::PanelLayout::For(glm::vec2(WIDTH, HEIGHT));
    for (const auto& rect : {layout.stages, layout.tools, layout.inspector, layout.check})
        EXPECT_GT(CountIn(image, rect, IsPanel), rect.size.x * rect.size.y / 2.0f)
            << "a window at x " << rect.min.x << ", y " << rect.min.y;
    EXPECT_LT(CountIn(image, layout.board, IsPanel), layout.board.size.x * layout.board.size.y / 20.0f);
}

TEST_F(EditorViewLooksTest, ThePickedNodeAloneIsOutlined) {
    const Engine::PixelImage plain = Shown();
    for (const auto& [id, node] : editor.Model().Scene()->nodes)
        EXPECT_EQ(CountAround(plain, *node, NODE_BOX, IsOutline), 0) << "node " << id << " is not picked";

    editor.View().SelectNode(202);
    const Engine::PixelImage picked = Shown();
    EXPECT_GT(CountAround(picked, Node(202), NODE_BOX, IsOutline), 100);
    for (const int32_t other : {201, 4, 6, 101})
        EXPECT_LT(CountAround(picked, Node(other), MARKER_BOX, IsOutline), 10) << "node " << other;
}
