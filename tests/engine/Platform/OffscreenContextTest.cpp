#include "engine/Platform/OffscreenContext.h"

#include "engine/Input/Screen.h"
#include "engine/Render/GlRenderBackend.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

class OffscreenContextTest : public EngineTest {};

// The picture is the Screen's size and what the renderer drew, though there is no window to draw on.
TEST_F(OffscreenContextTest, TheRendererDrawsThePictureAtItsSizeWithoutAWindow) {
    constexpr glm::ivec2 SIZE{96, 160};
    const OffscreenContext context(SIZE);
    EXPECT_EQ(glm::ivec2(Screen::Width(), Screen::Height()), SIZE);
    GlRenderBackend renderer;
    renderer.SetClearColor({0.0f, 1.0f, 0.0f, 1.0f});
    const PixelImage image = renderer.RenderToImage();
    ASSERT_EQ(glm::ivec2(image.width, image.height), SIZE);
    EXPECT_EQ(image.At(0, 0), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(image.At(SIZE.x - 1, SIZE.y - 1), glm::u8vec4(0, 255, 0, 255));
}

} // namespace
} // namespace Engine
