#include "LevelEditor/GameController.h"
#include "RenderPixels.h"
#include "StartupHooks.h"
#include "app/Editor/EditorRun.h"
#include "app/Editor/SelectionOutline.h"
#include "engine/Core/Boot.h"
#include "engine/Debug/DebugPanel.h"
#include "engine/Physics/Camera.h"
#include "engine/Platform/Window.h"
#include "engine/Render/GlRenderBackend.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using RenderPixels::PositionOf;
using RenderPixels::ToUnit;

// The editor's smallest window that keeps the board clear of its side windows.
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 1024;

// World units round a node's middle that hold its look, its id below it and its outline.
constexpr float NODE_BOX = 0.9f;

bool IsOutline(glm::u8vec4 pixel) {
    return glm::distance(ToUnit(pixel), glm::vec3(App::Editor::SelectionOutline::COLOR)) < 0.12f;
}
bool IsLabelInk(glm::u8vec4 pixel) {
    return glm::all(glm::greaterThan(ToUnit(pixel), glm::vec3(0.92f)));
}

} // namespace

// The editor as it opens: level 1, stage 1 (a start node with six flowers round it) in edit mode, drawn by
// the real renderer with the editor's ImGui windows over it.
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

    // Pixels that pass the test in the square of NODE_BOX round the node.
    static int CountAround(const Engine::PixelImage& image, const LevelEditor::NodeBase& node,
                           const std::function<bool(glm::u8vec4)>& test) {
        const glm::vec3 middle = PositionOf(node);
        const glm::ivec2 low = OnScreen(middle - glm::vec3(NODE_BOX, NODE_BOX, 0.0f));
        const glm::ivec2 high = OnScreen(middle + glm::vec3(NODE_BOX, NODE_BOX, 0.0f));
        int count = 0;
        for (int y = std::max(0, std::min(low.y, high.y));
             y <= std::min(image.height - 1, std::max(low.y, high.y)); ++y)
            for (int x = std::max(0, std::min(low.x, high.x));
                 x <= std::min(image.width - 1, std::max(low.x, high.x)); ++x)
                count += test(image.At(x, y)) ? 1 : 0;
        return count;
    }
    static glm::ivec2 OnScreen(glm::vec3 world) {
        return glm::ivec2(glm::vec2(Engine::Camera::Main()->WorldToScreenPoint(world)));
    }

    Engine::Window window{Engine::WindowOptions{"editor view test", WIDTH, HEIGHT, false}};
    Engine::GlRenderBackend renderer;
    Engine::DebugPanel panel{window, renderer};
    App::Editor::EditorRun editor{panel, 1};
};

TEST_F(EditorViewLooksTest, EveryNodeShowsItsIdAndThePickedOneItsOutline) {
    const Engine::PixelImage plain = Shown();
    for (const auto& [id, node] : editor.Model().Scene()->nodes) {
        EXPECT_GT(CountAround(plain, *node, IsLabelInk), 20) << "the id of node " << id;
        EXPECT_EQ(CountAround(plain, *node, IsOutline), 0) << "node " << id << " is not picked";
    }

    editor.View().SelectNode(1);
    const Engine::PixelImage picked = Shown();
    EXPECT_GT(CountAround(picked, Node(1), IsOutline), 100);
    EXPECT_EQ(CountAround(picked, Node(5), IsOutline), 0);
}
