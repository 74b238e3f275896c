#include "engine/Render/FramesInFlight.h"

#include "RenderTest.h"
#include "engine/Render/MeshRenderer.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

constexpr size_t MAX = FramesInFlight::MAX_FRAMES;
constexpr size_t FRAMES = 4 * MAX;

// The offscreen driver's swap waits for no drawing, as a driver that queues frames would not: only the fences
// hold the loop back from running ahead of the rasteriser.
class FramesInFlightTest : public RenderTest {
protected:
    FramesInFlightTest() {
        // Work for the rasteriser: an outlined sphere over much of the screen.
        GameObject& object = GameObject::Create("Sphere");
        object.GetTransform().SetLocalScale(6.0f);
        auto& sphere = object.AddComponent<MeshRenderer>();
        sphere.SetMesh("Sphere");
        sphere.SetMaterial(Material("Toon", {1.0f, 0.0f, 0.0f, 1.0f}));
        sphere.GetMaterial().SetFloat("_OutlineWidth", 8.0f);
    }
    ~FramesInFlightTest() override {
        for (GLsync mark : marks)
            glDeleteSync(mark);
    }

    // Draws a frame and marks its end with a fence of the test's own.
    void DrawMarkedFrame() {
        renderer.Render();
        marks.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    }

    // Read without waiting.
    bool IsDrawn(size_t frame) const {
        GLint status = GL_UNSIGNALED;
        glGetSynciv(marks.at(frame), GL_SYNC_STATUS, 1, nullptr, &status);
        return status == GL_SIGNALED;
    }

    std::vector<GLsync> marks;
};

TEST_F(FramesInFlightTest, AFrameIsDrawnOnceTheBoundOfFramesAfterItHaveEnded) {
    FramesInFlight frames;
    for (size_t frame = 0; frame < FRAMES; ++frame) {
        DrawMarkedFrame();
        frames.EndFrame();
        EXPECT_EQ(frames.Count(), std::min(frame + 1, MAX));
        if (frame >= MAX) {
            EXPECT_TRUE(IsDrawn(frame - MAX)) << "frame " << frame - MAX;
        }
    }
}

TEST_F(FramesInFlightTest, PresentHoldsTheWindowToTheBound) {
    for (size_t frame = 0; frame < FRAMES; ++frame) {
        DrawMarkedFrame();
        window.Present();
        EXPECT_LE(window.FramesInFlightCount(), MAX);
        if (frame >= MAX) {
            EXPECT_TRUE(IsDrawn(frame - MAX)) << "frame " << frame - MAX;
        }
    }
}

} // namespace
} // namespace Engine
